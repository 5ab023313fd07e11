// SDL events into touches: the left mouse button is exactly one touch, SDL's made-up duplicates are
// ignored, fingers map from the window's 0..1 range, and screen y points up.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "support/Harness.h"

namespace {

using eng::Vec2;
using eng::input::Input;
using eng::input::InputSystem;
using eng::input::TouchPhase;

// Positions are window pixels with y down. A which of 0 stands for a real mouse, while
// SDL_TOUCH_MOUSEID marks an event SDL made up from a finger.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Here state is a mask of the buttons held during the move, not a single button as above:
// SDL_BUTTON_LMASK makes a drag, 0 a hover.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
}

// Positions run from 0 to 1 across the window. The default device only has to differ from
// SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputEventsTest : public testing::Test {
  protected:
    // The fixed screen size is what the expected positions rest on: window y 300 becomes 1920 -
    // 300 = 1620.
    SdlInputEventsTest() {
        eng::Platform::SetScreenSize(1080, 1920);
        h.GetEngine().AddModule(&input);
    }
    // The input member is destroyed before the harness, being declared after it, so it has to
    // leave the engine here or the engine would keep a dangling pointer. Clearing the platform
    // kind keeps one test's choice from reaching the next.
    ~SdlInputEventsTest() override {
        h.GetEngine().RemoveModule(&input);
        eng::Platform::SetKindForTests(std::nullopt);
    }

    testing_support::Harness h;
    InputSystem input;
};

TEST_F(SdlInputEventsTest, LeftMouseButtonIsOneTouchAndOtherButtonsAreNot) {
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 300));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 300, SDL_TOUCH_MOUSEID));
    h.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 1620}));  // y up from the bottom edge

    // From (100, 300) to (140, 280) is 40 to the right and 20 up. Were the echo on the next line
    // counted, the movement would end at (900, 900) instead.
    input.HandleEvent(MouseMotion(140, 280, SDL_BUTTON_LMASK));
    input.HandleEvent(MouseMotion(900, 900, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID));
    h.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{40, 20}));
    EXPECT_EQ(Input::MousePosition(), (Vec2{140, 1640}));

    // Releasing another button must not end the left button's touch.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 140, 280));
    h.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 280));
    h.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Hovering without the button moves the pointer only.
    input.HandleEvent(MouseMotion(500, 500, 0));
    h.RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), (Vec2{500, 1420}));
}

TEST_F(SdlInputEventsTest, FingersAreTouchesOfTheirOwnInScreenPixels) {
    // 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440. The second finger lands at 270 and 480 the
    // same way.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 13, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));  // made up from the mouse
    h.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{540, 1440}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{270, 480}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    input.HandleEvent(Finger(SDL_FINGERMOTION, 12, 0.25f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERUP, 11, 0.5f, 0.25f));
    h.RunFrames(1);
    // A lifted finger stays in the list for the frame that reports its end, so the other one is
    // still at index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{0, 480}));
}

TEST_F(SdlInputEventsTest, MouseIsPresentOnDesktopAndOnPhonesOnceOneIsUsed) {
    // No event has arrived yet, so the answer rests on the platform kind alone.
    EXPECT_TRUE(Input::MousePresent());
    eng::Platform::SetKindForTests(eng::PlatformKind::Android);
    EXPECT_FALSE(Input::MousePresent());
    input.HandleEvent(MouseMotion(1, 1, 0, SDL_TOUCH_MOUSEID));  // a finger's echo is no mouse
    EXPECT_FALSE(Input::MousePresent());
    input.HandleEvent(MouseMotion(1, 1, 0));
    EXPECT_TRUE(Input::MousePresent());
}

TEST_F(SdlInputEventsTest, WheelEventsAddUpAndFlippedOnesTurnAround) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The direction is still zero, which is SDL_MOUSEWHEEL_NORMAL.
    e.wheel.preciseY = 1.f;
    input.HandleEvent(e);
    e.wheel.preciseY = 2.f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.HandleEvent(e);
    // Both events fall into one frame: 1 plus the flipped 2 gives 1 - 2 = -1.
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(Input::MouseWheel().y, -1.f);
}

}  // namespace
