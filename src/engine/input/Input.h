#pragma once
// What the game reads of the player's fingers and mouse, from anywhere on the frame-loop thread.
//
// Inside a fixed step (FixedUpdate, module OnFixedStep) these return the fixed-step view: every Began,
// Ended and Cancelled is seen by exactly one fixed step (TouchTracker.h); elsewhere they return this
// frame's touches. Without an InputSystem there are no touches and no wheel. Positions are logical
// screen pixels, y up (Touch.h).
#include <SDL_scancode.h>
#include <optional>
#include "engine/input/Touch.h"

namespace eng::input {

class Input {
  public:
    static int TouchCount();
    // The i-th touch, 0 <= i < TouchCount(), in the order the touches went down.
    static Touch GetTouch(int index);
    // The touch with `fingerId`, if it is down (or just ended).
    static std::optional<Touch> FindTouch(int fingerId);

    // Wheel movement this frame (in a fixed step: since the last fixed step that read it); +y = away from
    // the player (scroll up), in wheel steps.
    static Vec2 MouseWheel();
    static Vec2 MousePosition();  // screen pixels, y up
    static bool MousePresent();

    // The key (by its place on the keyboard) went down this frame; held keys and key repeats do not count.
    static bool KeyPressed(SDL_Scancode key);

    // Two fingers down (neither ending): their distance before this frame's movement and now, in screen
    // pixels, and the point between them.
    struct Pinch {
        float previousDistance = 0.f;
        float distance = 0.f;
        Vec2 center;
    };
    static std::optional<Pinch> GetPinch();
};

}  // namespace eng::input
