// What the player sees of the joystick, drawn headless: nothing until a finger lands on its area, then
// the base under the finger with the knob pushed toward the drag. The frames are kept as PNG
// (joystick_idle.png, joystick_finger_down.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Game/Shell/RenderedGameTest.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"

namespace {

using camera_test::kStickPoint;
using eng::Vec2;

class JoystickLook : public camera_test::RenderedGameTest {
  protected:
    eng::gfx::Image Frame(const char* name) {
        renderer.OnRender();
        eng::gfx::Image image;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(image, &error)) << error;
        EXPECT_FALSE(game->H().Screenshot(name).empty());
        return image;
    }
    static uint32_t At(const eng::gfx::Image& frame, Vec2 logical) {
        return gfx_test::PixelAtScreen(frame, static_cast<int>(logical.x * kOutputPerLogical),
                                       static_cast<int>(logical.y * kOutputPerLogical));
    }
    static int Brightness(uint32_t rgba) {
        return static_cast<int>((rgba >> 24) & 0xFF) + static_cast<int>((rgba >> 16) & 0xFF) +
               static_cast<int>((rgba >> 8) & 0xFF);
    }
};

TEST_F(JoystickLook, ATranslucentBaseAndAKnobAppearUnderTheFingerOnly) {
    const Vec2 knobAt = kStickPoint + Vec2{90.f, 60.f};  // inside the rim
    const Vec2 rimAt = kStickPoint + Vec2{-147.f, 0.f};  // on the base's bright rim, left of the knob
    const eng::gfx::Image idle = Frame("joystick_idle");

    game->Fingers().Begin(0, kStickPoint);
    game->H().RunFrames(1);
    game->Fingers().MoveTo(0, knobAt);
    game->H().RunFrames(1);
    const eng::gfx::Image down = Frame("joystick_finger_down");
    EXPECT_GT(Brightness(At(down, knobAt)), Brightness(At(idle, knobAt)) + 150) << "the white knob";
    EXPECT_GT(Brightness(At(down, rimAt)), Brightness(At(idle, rimAt)) + 100) << "the rim";
    EXPECT_LT(Brightness(At(down, rimAt)), 3 * 250) << "translucent: the world shows through";
    const uint32_t farAway = At(down, {540.f, 1700.f});
    EXPECT_EQ(farAway, At(idle, {540.f, 1700.f})) << "nothing else changed";

    game->Fingers().End(0);
    game->H().RunFrames(1);
    const eng::gfx::Image lifted = Frame("joystick_lifted");
    EXPECT_EQ(At(lifted, knobAt), At(idle, knobAt));
    EXPECT_EQ(At(lifted, rimAt), At(idle, rimAt));
}

}  // namespace
