/*
 * Reads touch 0 of the current frame and stores nothing, so a press or release that is not polled
 * in its own frame is missed.
 */
#include "Game/Tutorial/PointerRelease.h"

#include "engine/input/Input.h"

using eng::input::Input;
using eng::input::TouchPhase;

bool PointerRelease::PressedThisFrame() {
    if (Input::TouchCount() < 1) return false;
    return Input::GetTouch(0).phase == TouchPhase::Began;
}

std::optional<eng::Vec2> PointerRelease::ThisFrame() {
    if (Input::TouchCount() < 1) return std::nullopt;
    const eng::input::Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Ended) return std::nullopt;
    return touch.position;
}
