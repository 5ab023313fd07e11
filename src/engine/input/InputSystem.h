#pragma once
// The input module: listens to SDL events and builds each frame's touches at step 1 (OnPollEvents).
//
// - The left mouse button is one touch (it gets id 0 while no finger is down), moved by the mouse while
//   held. Mouse events that SDL makes up from fingers, and finger events it makes up from the mouse,
//   are ignored, so nothing counts twice.
// - Fingers (SDL_FINGER*) are touches of their own; two at once make a pinch (Input::GetPinch).
// - Keys that go down (SDL_KEYDOWN, repeats excluded) are latched per frame like touches: KeyPressed.
// - Losing focus or going to the background cancels every touch.
// - Positions become logical screen pixels, y up (Touch.h), in one step: the renderer's logical size
//   makes SDL deliver mouse positions in logical pixels and finger positions as 0..1 of the logical view,
//   so only y flips (and fingers scale by the logical size). Without a renderer on the window, positions
//   count as screen pixels of Platform::ScreenWidth x ScreenHeight.
//
// Register it after the SDL platform module (events pumped there reach this frame), and Attach it to
// that platform. While it lives it is what Input's static accessors read (InputSystem::Current).
#include <SDL.h>
#include <bitset>
#include "engine/core/EngineModule.h"
#include "engine/input/TouchTracker.h"

namespace eng {
class SdlPlatform;
}

namespace eng::input {

class InputSystem : public EngineModule {
  public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The most recently created live input system, or null.
    static InputSystem* Current();

    // Listens to `platform`'s events until Detach (or destruction). The platform must outlive it or
    // be detached first.
    void Attach(SdlPlatform& platform);
    void Detach();

    // One SDL event (the platform's listener; tests may call it directly).
    void HandleEvent(const SDL_Event& event);
    // Pointer events in screen pixels, as a touch device would give them (the tests' input driver).
    void Inject(const PointerEvent& event) { tracker_.Queue(event); }
    void InjectWheel(Vec2 delta) { tracker_.QueueWheel(delta); }

    const TouchTracker& Tracker() const { return tracker_; }
    Vec2 MousePosition() const { return mousePosition_; }  // screen pixels, y up
    // A mouse was seen, or this is a desktop build.
    bool MousePresent() const;
    // `key` went down between the previous frame's step 1 and this frame's.
    bool KeyPressed(SDL_Scancode key) const;

    void OnPollEvents() override;
    void OnFixedStep(float fixedDt) override;
    void OnShutdown() override;

    // Source id of the left mouse button's touch.
    static constexpr int64_t kMouseSource = INT64_MIN;

  private:
    Vec2 MouseToScreen(Uint32 windowId, int x, int y) const;
    Vec2 FingerToScreen(Uint32 windowId, float x, float y) const;

    TouchTracker tracker_;
    SdlPlatform* platform_ = nullptr;  // a module, not a scene object
    int listenerId_ = 0;
    Vec2 mousePosition_;
    bool mouseSeen_ = false;
    std::bitset<SDL_NUM_SCANCODES> keysQueued_;  // went down since this frame's step 1
    std::bitset<SDL_NUM_SCANCODES> keysFrame_;   // went down before it: this frame's
    uint64_t lastFrame_ = 0;
};

}  // namespace eng::input
