// A click or a tap lands where it was drawn: real SDL events through SDL's own path (SDL_PushEvent, the
// renderer's logical size, the platform's event pump, the input system, the event system) reach the UI
// button under the window point, in a window of the view's shape and in a resized, letterboxed one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../ui/UITestKit.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "support/ScopedEnv.h"

namespace ui_test {
namespace {

constexpr float kViewW = 1080.f, kViewH = 1920.f;  // the renderer's logical size

// Where a logical screen point (y up) shows in a window of w x h points: the view scaled to fit, centred.
// Worked out here on its own, not through the renderer, so that the test checks the engine's mapping.
Vec2 WindowPointOf(Vec2 screen, int w, int h) {
    const float scale = std::min(static_cast<float>(w) / kViewW, static_cast<float>(h) / kViewH);
    const float barX = (static_cast<float>(w) - kViewW * scale) * 0.5f;
    const float barY = (static_cast<float>(h) - kViewH * scale) * 0.5f;
    return {barX + screen.x * scale, barY + (kViewH - screen.y) * scale};
}

enum class Pointer { Mouse, Finger };

class WindowPointerTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        ui::SetViewSizeOverride({});  // the UI sees the renderer's view, as in the game
        std::string error;
        ASSERT_TRUE(platform_.Open({.window = true, .width = 540, .height = 960}, &error)) << error;
        h.GetEngine().AddModule(&platform_);
        input_.Attach(platform_);
        h.GetEngine().AddModule(&input_);
        eng::gfx::Renderer::Options options;
        options.window = platform_.Window();
        options.backend = eng::gfx::Renderer::Backend::Software;
        options.logicalWidth = static_cast<int>(kViewW);
        options.logicalHeight = static_cast<int>(kViewH);
        ASSERT_TRUE(renderer_.Open(options, &error)) << error;

        SceneObject* canvas = MakeCanvas("Canvas");
        // Off-centre and in opposite corners: a point scaled twice, or not flipped, hits the other or none.
        upperLeft_ = AddButton(canvas, "UpperLeft", {220, 1650}, &upperLeftClicks_);
        lowerRight_ = AddButton(canvas, "LowerRight", {860, 420}, &lowerRightClicks_);
        h.RunFrames(2);  // window events of the new window, first layout
    }
    void TearDown() override {
        h.GetEngine().RemoveModule(&input_);
        h.GetEngine().RemoveModule(&platform_);
        renderer_.Close();
        input_.Detach();
        platform_.Close();
        UIFixture::TearDown();
    }

    SceneObject* AddButton(SceneObject* canvas, const std::string& name, Vec2 center, int* clicks) {
        SceneObject* button = MakeImage(name, canvas, center, {260, 180});
        button->AddComponent<ui::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    static Vec2 CenterOf(SceneObject& element) {
        const auto corners = element.GetComponent<ui::RectTransform>()->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    Uint32 WindowId() { return SDL_GetWindowID(platform_.Window()); }

    void Push(Pointer pointer, bool down, Vec2 windowPoint) {
        SDL_Event e{};
        if (pointer == Pointer::Mouse) {
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(std::lround(windowPoint.x));
            e.button.y = static_cast<int>(std::lround(windowPoint.y));
        } else {
            int w = 0, hgt = 0;
            SDL_GetWindowSize(platform_.Window(), &w, &hgt);
            e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 7;
            e.tfinger.windowID = WindowId();
            e.tfinger.x = windowPoint.x / static_cast<float>(w);  // SDL's fingers: 0..1 of the window
            e.tfinger.y = windowPoint.y / static_cast<float>(hgt);
            e.tfinger.pressure = down ? 1.f : 0.f;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Presses at the target's window point, checks the touch lands on it, lifts.
    void Click(Pointer pointer, SceneObject& target, int windowW, int windowH) {
        const Vec2 screen = CenterOf(target);
        const Vec2 at = WindowPointOf(screen, windowW, windowH);
        const Vec2 viaRenderer = renderer_.ScreenToWindow(screen);
        EXPECT_NEAR(viaRenderer.x, at.x, 1.f) << "Renderer::ScreenToWindow follows the same letterbox";
        EXPECT_NEAR(viaRenderer.y, at.y, 1.f) << "Renderer::ScreenToWindow follows the same letterbox";
        Push(pointer, true, at);
        h.RunFrames(1);
        ASSERT_EQ(eng::input::Input::TouchCount(), 1);
        const Vec2 touched = eng::input::Input::GetTouch(0).position;
        // A window point is several logical pixels wide (1 / scale), and SDL hands the mouse whole ones.
        EXPECT_NEAR(touched.x, screen.x, 4.f) << "window point " << at.x << ", " << at.y;
        EXPECT_NEAR(touched.y, screen.y, 4.f) << "window point " << at.x << ", " << at.y;
        Push(pointer, false, at);
        h.RunFrames(2);
    }

    eng::SdlPlatform platform_;
    eng::input::InputSystem input_;
    eng::gfx::Renderer renderer_;
    SceneObject* upperLeft_ = nullptr;
    SceneObject* lowerRight_ = nullptr;
    int upperLeftClicks_ = 0;
    int lowerRightClicks_ = 0;

  private:
    // Before the platform opens. Without a display the offscreen driver's windows are plain memory; the
    // hint keeps SDL from backing them with a GL texture (software GL leaks in its driver).
    testing_support::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    testing_support::ScopedEnv framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
};

TEST_F(WindowPointerTest, MouseAndFingerClickTheButtonUnderThemInAFittingAndALetterboxedWindow) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{800, 700}}) {
        if (size.w != 540) {
            SDL_SetWindowSize(platform_.Window(), size.w, size.h);
            h.RunFrames(2);  // the resize reaches the renderer and the layout
            int w = 0, hgt = 0;
            SDL_GetWindowSize(platform_.Window(), &w, &hgt);
            ASSERT_EQ(w, size.w);
            ASSERT_EQ(hgt, size.h);
        }
        for (Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
            SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) +
                         (pointer == Pointer::Mouse ? ", mouse" : ", finger"));
            upperLeftClicks_ = lowerRightClicks_ = 0;
            Click(pointer, *upperLeft_, size.w, size.h);
            EXPECT_EQ(upperLeftClicks_, 1);
            EXPECT_EQ(lowerRightClicks_, 0);
            Click(pointer, *lowerRight_, size.w, size.h);
            EXPECT_EQ(upperLeftClicks_, 1);
            EXPECT_EQ(lowerRightClicks_, 1);
        }
    }
}

}  // namespace
}  // namespace ui_test
