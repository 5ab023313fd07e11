// The screens stacked as a player sees them, drawn by the offscreen renderer and read back by pixel
// probes: the HUD over the stage, a popup that dims the HUD, and the toast drawn above that popup's dim.
// The frames are written as screen_stack_*.png (in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <string>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// One test stacks the screens step by step and compares the same spots between frames: the HUD
// alone, then under the options popup, then with the toast on top. Frame returns each picture by
// value, so an earlier one can still be probed after later screens open. The order matters: the
// money pill has to be measured before the popup opens, and the popup's frame has to be taken
// before the toast exists.
class ScreenStackLook : public camera_test::RenderedGameTest {
  protected:
    shell_test::Game& G() { return game->game; }
    Quilmar::UISystem& UI() { return G().Root()->UISystem(); }

    // The colour drawn at the centre of a UI element's rect.
    Rgb CentreOf(const eng::gfx::Image& frame, const eng::SceneObject& element) const {
        // The rect's centre is worked out in logical px and then scaled: x 100 and width 200 give
        // 200, times kOutputPerLogical.
        const eng::gfx::Rect r = element.GetComponent<eng::ui::RectTransform>()->CanvasRect();
        const uint32_t rgba =
            gfx_test::PixelAtScreen(frame, static_cast<int>((r.x + r.w * 0.5f) * kOutputPerLogical),
                                    static_cast<int>((r.y + r.h * 0.5f) * kOutputPerLogical));
        return {static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF)};
    }
    // The sum runs from 0 to 765, so a limit of 680 asks for about 227 per channel on average.
    static int Brightness(Rgb c) { return c.r + c.g + c.b; }

    // Settles, then draws one frame (the harness's frames do not draw) and keeps it.
    eng::gfx::Image Frame(const std::string& name) {
        // A second of game time lets a screen opened just before get on with its show, which
        // OpenAndWait does not wait for.
        game->H().RunSeconds(1.0);
        renderer.OnRender();
        game->H().RunFrames(1);
        renderer.OnRender();
        eng::gfx::Image image;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(image, &error)) << error;
        EXPECT_FALSE(game->H().Screenshot(name).empty());
        return image;
    }
    // Waits until the screen is active, not until its show has ended. After a timeout it still
    // returns what GetUI gives, so callers check for null.
    template <class T>
    T* OpenAndWait(std::function<void(T*)> onLoad = {}) {
        UI().OpenUI<T>(std::move(onLoad));
        EXPECT_TRUE(game->H().RunUntil(
            [&] {
                T* screen = UI().GetUI<T>();
                return screen && screen->GetSceneObject().ActiveInHierarchy();
            },
            120));
        return UI().GetUI<T>();
    }
};

TEST_F(ScreenStackLook, APopupDimsTheHudAndTheToastDrawsAboveThePopup) {
    G().Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);  // no drag hint
    HUDTotal* hud = UI().GetUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    const eng::SceneObject& moneyPill = hud->CurrencyTop->MoneyText->GetSceneObject();

    const Rgb pillAlone = CentreOf(Frame("screen_stack_hud"), moneyPill);
    EXPECT_GT(Brightness(pillAlone), 680) << "the cream money pill";

    PopupOption* option = OpenAndWait<PopupOption>();
    ASSERT_NE(option, nullptr);
    // A toast already open here would spoil the frame that serves as the picture without one.
    PopupToastmessage* toastBefore = UI().GetUI<PopupToastmessage>();
    EXPECT_EQ(toastBefore, nullptr) << "no toast yet";
    const eng::gfx::Image dimmed = Frame("screen_stack_popup");
    const Rgb pillDimmed = CentreOf(dimmed, moneyPill);
    // A pill of 720 alone must fall below 540 under the veil.
    EXPECT_LT(Brightness(pillDimmed), Brightness(pillAlone) * 3 / 4) << "the popup's veil dims the HUD";
    // The search starts at the popup's own object because the toast has a "Panel" too.
    const eng::SceneObject* panel = testing_support::Harness::FindObject(option->GetSceneObject(), "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(Brightness(CentreOf(dimmed, *panel)), 600) << "the popup's own panel is not dimmed";

    PopupToastmessage* toast =
        OpenAndWait<PopupToastmessage>([](PopupToastmessage* t) { t->Show("", "Saved"); });
    ASSERT_NE(toast, nullptr);
    const eng::SceneObject* toastPanel =
        testing_support::Harness::FindObject(toast->GetSceneObject(), "Panel");
    ASSERT_NE(toastPanel, nullptr);
    // The toast's place is known only now, but the colour comes from the frame drawn before it
    // opened.
    const Rgb underToast = CentreOf(dimmed, *toastPanel);
    const eng::gfx::Image stacked = Frame("screen_stack_toast");
    const Rgb toastDrawn = CentreOf(stacked, *toastPanel);
    EXPECT_GT(Brightness(toastDrawn), 680) << "the toast's panel, undimmed, above the popup's veil";
    // As more than 680 is already required, this margin decides only where the spot was brighter
    // than 530 before.
    EXPECT_GT(Brightness(toastDrawn), Brightness(underToast) + 150) << "it covers the dimmed stage";
    EXPECT_LT(Brightness(CentreOf(stacked, moneyPill)), Brightness(pillAlone) * 3 / 4)
        << "the HUD stays dimmed";
}

}  // namespace
