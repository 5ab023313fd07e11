// Screens as the player sees them: a page and dimming popups opened through the screen system, drawn by
// the offscreen renderer on the game's sorting layers and read back by pixel probes.
//
// Set OTTER_SCREENSHOT_DIR to a folder to also get the probed frames there as PNG files, for a look by
// eye; nothing is written otherwise.
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <typeinfo>
#include "Quilmar/UI/ScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/LayersFile.h"
#include "engine/core/Layers.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace screen_test;
using eng::Vec2;

// The templates under tests/data/ui/Screens/Render.
struct RenderPage : Quilmar::UIBase {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Render/Page", false, false};
};
struct RenderDimPopup : Quilmar::UIBase {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Render/DimPopup", false, false};
};
struct RenderStackedPopup : Quilmar::UIBase {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Render/StackedPopup", false, false};
};
struct RenderStretchedPopup : Quilmar::UIBase {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Render/StretchedPopup", false, false};
};

// Colours of the templates, 0xRRGGBBAA.
constexpr uint32_t kPage = 0xF0E0B0FF;
constexpr uint32_t kBluePanel = 0x3070C0FF;    // RenderDimPopup
constexpr uint32_t kOrangePanel = 0xE07030FF;  // RenderStackedPopup
constexpr float kDimAlpha = 128.f / 255.f;     // the veil behind each popup's panel

// `rgba` seen through `veils` popup veils.
constexpr uint32_t Dimmed(uint32_t rgba, int veils) {
    float keep = 1.f;
    for (int i = 0; i < veils; ++i) keep *= 1.f - kDimAlpha;
    auto channel = [&](int shift) {
        return static_cast<uint32_t>(((rgba >> shift) & 0xFF) * keep + 0.5f) << shift;
    };
    return channel(24) | channel(16) | channel(8) | 0xFF;
}

// Points of the 1080 x 1920 view (logical px, y up) where the templates differ.
constexpr Vec2 kBottomLeft{100, 200};
constexpr Vec2 kTopRight{1000, 1800};
constexpr Vec2 kBlueOnly{250, 1000};    // inside the blue panel, outside the orange one
constexpr Vec2 kOverlap{540, 1040};     // inside both panels
constexpr Vec2 kOrangeOnly{800, 1300};  // inside the orange panel, outside the blue one

struct Probe {
    const char* where;
    Vec2 at;
    uint32_t expected;
};

class ScreenRender : public ScreenTest {
  protected:
    // 1080 x 1920 logical px drawn into 108 x 192 output pixels.
    static constexpr int kOutputWidth = 108;
    static constexpr int kOutputHeight = 192;
    static constexpr float kPixelsPerLogical = 0.1f;

    void SetUp() override {
        ScreenTest::SetUp();
        eng::ComponentRegistry::Register<RenderPage>("RenderPage");
        eng::ComponentRegistry::Register<RenderDimPopup>("RenderDimPopup");
        eng::ComponentRegistry::Register<RenderStackedPopup>("RenderStackedPopup");
        eng::ComponentRegistry::Register<RenderStretchedPopup>("RenderStretchedPopup");
        LoadGameLayers();

        eng::gfx::Renderer::Options o;
        o.offscreenWidth = kOutputWidth;
        o.offscreenHeight = kOutputHeight;
        o.clearColor = eng::Color::Black();
        std::string error;
        ASSERT_TRUE(renderer.Open(o, &error)) << error;
    }
    void TearDown() override {
        renderer.Close();
        eng::Layers::ResetToDefaults();
    }

    // The sorting layers the screen system puts its screens on come from the game's own layers file.
    static void LoadGameLayers() {
        std::ifstream file(testing_support::Harness::AssetsDir() + "/layers.json");
        ASSERT_TRUE(file) << "assets/layers.json";
        std::string error;
        ASSERT_TRUE(eng::LayersFile::Apply(nlohmann::json::parse(file), "layers.json", &error)) << error;
        for (const char* layer : {"Page", "Popup", "Top"})
            ASSERT_GE(eng::Layers::SortingLayerIndex(layer), 1) << layer;
        ASSERT_LT(eng::Layers::SortingLayerIndex("Page"), eng::Layers::SortingLayerIndex("Popup"));
        ASSERT_LT(eng::Layers::SortingLayerIndex("Popup"), eng::Layers::SortingLayerIndex("Top"));
    }

    // Opens T and runs frames until its show has finished ("Idle", or at once without an animator).
    template <class T>
    T* OpenShown() {
        ui.OpenUI<T>();
        auto shown = [&] {
            T* screen = ui.GetUI<T>();
            return screen && (!screen->activeAnimator || screen->activeAnimator->IsInState("Idle"));
        };
        EXPECT_TRUE(h.RunUntil(shown, 120)) << typeid(T).name();
        return ui.GetUI<T>();
    }

    // Closes T and runs frames until its hide animation has deactivated it.
    template <class T>
    void CloseAndWaitHidden() {
        ui.CloseUI<T>();
        EXPECT_TRUE(h.RunUntil([&] { return !ui.GetUI<T>()->GetSceneObject().ActiveSelf(); }, 180));
    }

    // Renders what the frames so far have set up and reads it back; the frame is also kept as
    // `<name>.png` (in OTTER_SCREENSHOT_DIR when set, to look at).
    eng::gfx::Image Frame(const char* name) {
        renderer.OnRender();
        eng::gfx::Image image;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(image, &error)) << error;
        h.Screenshot(name);
        return image;
    }

    static uint32_t PixelAt(const eng::gfx::Image& frame, Vec2 logical) {
        return gfx_test::PixelAtScreen(frame, static_cast<int>(logical.x * kPixelsPerLogical),
                                       static_cast<int>(logical.y * kPixelsPerLogical));
    }

    // Blending rounds a little differently per channel; a veil more or less is ~100 apart.
    static testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
        for (int shift : {24, 16, 8}) {
            const int a = static_cast<int>((actual >> shift) & 0xFF);
            const int e = static_cast<int>((expected >> shift) & 0xFF);
            if (std::abs(a - e) > 4)
                return testing::AssertionFailure()
                       << fmt::format("#{:08X} where #{:08X} was expected", actual, expected);
        }
        return testing::AssertionSuccess();
    }

    void ExpectPixels(const eng::gfx::Image& frame, std::span<const Probe> probes, const char* state) {
        ASSERT_EQ(frame.width, kOutputWidth);
        ASSERT_EQ(frame.height, kOutputHeight);
        for (const Probe& p : probes)
            EXPECT_TRUE(Near(PixelAt(frame, p.at), p.expected)) << state << ": " << p.where;
    }

    eng::gfx::Renderer renderer;
};

TEST_F(ScreenRender, APopupDimsThePageAndDrawsItsPanelOnTopUntilItsHideHasFinished) {
    RenderPage* page = OpenShown<RenderPage>();
    ASSERT_NE(page, nullptr);
    const Probe pageOnly[] = {
        {"bottom left", kBottomLeft, kPage},
        {"top right", kTopRight, kPage},
        {"where the panel will be", kBlueOnly, kPage},
    };
    ExpectPixels(Frame("page"), pageOnly, "page alone");

    RenderDimPopup* popup = OpenShown<RenderDimPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(OrderOf(popup), 10000);
    ASSERT_EQ(OrderOf(page), 100);
    const Probe withPopup[] = {
        {"bottom left, dimmed", kBottomLeft, Dimmed(kPage, 1)},
        {"top right, dimmed", kTopRight, Dimmed(kPage, 1)},
        {"panel over its veil", kBlueOnly, kBluePanel},
        {"panel centre", {390, 960}, kBluePanel},
    };
    ExpectPixels(Frame("page_popup"), withPopup, "page + popup");

    // The hide animation only shrinks the panel: the veil stays until the popup is gone.
    ui.CloseUI<RenderDimPopup>();
    h.RunSeconds(0.5);
    ASSERT_TRUE(popup->GetSceneObject().ActiveSelf()) << "still hiding";
    const Probe hiding[] = {
        {"bottom left, still dimmed", kBottomLeft, Dimmed(kPage, 1)},
        {"panel centre", {390, 960}, kBluePanel},
    };
    ExpectPixels(Frame("popup_hiding"), hiding, "hiding");

    ASSERT_TRUE(h.RunUntil([&] { return !popup->GetSceneObject().ActiveSelf(); }, 120));
    ExpectPixels(Frame("popup_closed"), pageOnly, "after the hide");
}

TEST_F(ScreenRender, PopupsStackInOpenOrderAndAClosedOneLeavesTheRestRenumbered) {
    ASSERT_NE(OpenShown<RenderPage>(), nullptr);
    RenderDimPopup* first = OpenShown<RenderDimPopup>();
    RenderStackedPopup* second = OpenShown<RenderStackedPopup>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(OrderOf(first), 10000);
    EXPECT_EQ(OrderOf(second), 10100);
    const Probe stacked[] = {
        {"page under both veils", kBottomLeft, Dimmed(kPage, 2)},
        {"first panel under the second veil", kBlueOnly, Dimmed(kBluePanel, 1)},
        {"second panel over the first", kOverlap, kOrangePanel},
        {"second panel", kOrangeOnly, kOrangePanel},
    };
    ExpectPixels(Frame("page_two_popups"), stacked, "two popups");

    CloseAndWaitHidden<RenderDimPopup>();
    EXPECT_EQ(OrderOf(second), 10000) << "moved down into the freed number";
    const Probe secondAlone[] = {
        {"page under one veil", kBottomLeft, Dimmed(kPage, 1)},
        {"where the first panel was", kBlueOnly, Dimmed(kPage, 1)},
        {"second panel", kOverlap, kOrangePanel},
    };
    ExpectPixels(Frame("second_popup_alone"), secondAlone, "first closed");

    // Opened again, the first goes to the top of the stack.
    OpenShown<RenderDimPopup>();
    EXPECT_EQ(OrderOf(first), 10100);
    const Probe reopened[] = {
        {"page under both veils", kBottomLeft, Dimmed(kPage, 2)},
        {"first panel over the second", kOverlap, kBluePanel},
        {"second panel under the first veil", kOrangeOnly, Dimmed(kOrangePanel, 1)},
    };
    ExpectPixels(Frame("first_popup_reopened"), reopened, "first reopened");
}

// A closing popup keeps drawing during its hide animation; the popup that moved down into its number
// must stay in front of it all that time.
TEST_F(ScreenRender, AClosingPopupStaysBehindThePopupThatTookItsNumber) {
    ASSERT_NE(OpenShown<RenderPage>(), nullptr);
    RenderDimPopup* first = OpenShown<RenderDimPopup>();
    RenderStackedPopup* second = OpenShown<RenderStackedPopup>();
    ASSERT_TRUE(first && second);
    ui.CloseUI<RenderDimPopup>();
    h.RunSeconds(0.5);  // halfway through the first popup's hide
    ASSERT_TRUE(first->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(OrderOf(second), 10000);
    EXPECT_LT(OrderOf(first), OrderOf(second));
    EXPECT_GT(OrderOf(first), 100) << "still above the page";
    const Probe duringHide[] = {{"second panel over the closing first", kOverlap, kOrangePanel}};
    ExpectPixels(Frame("closing_popup_behind"), duringHide, "first hiding");
}

// As the game root holds them: the page root is a stretched rect under the screen canvas. A popup whose
// own rect stretches over its root is laid out in that root, not as a screen of its own.
TEST_F(ScreenRender, APopupUnderTheScreenCanvasIsLaidOutInItsRoot) {
    eng::SceneObject* canvasObject = eng::SceneObject::Create("MainCanvas");
    canvasObject->AddComponent<eng::ui::Canvas>();
    canvasObject->AddComponent<eng::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    eng::SceneObject* mainUI = eng::SceneObject::Create("MainUI", canvasObject);
    auto* rect = mainUI->AddComponent<eng::ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    roots.main = &mainUI->GetTransform();
    ui.SetRoots(roots);

    RenderStretchedPopup* popup = OpenShown<RenderStretchedPopup>();
    ASSERT_NE(popup, nullptr);
    const eng::gfx::Rect own = popup->GetComponent<eng::ui::RectTransform>()->Rect();
    EXPECT_EQ(own.w, 1080.f);
    EXPECT_EQ(own.h, 1920.f);
    const Probe probes[] = {
        {"panel at the centre", {540, 960}, kBluePanel},
        {"nothing at the top right", kTopRight, 0x000000FF},
    };
    ExpectPixels(Frame("stretched_popup"), probes, "stretched popup");
}

}  // namespace
