// What the canvases hand the renderer: a real offscreen render read back by pixel probes.
#include <gtest/gtest.h>

#include "../gfx/GfxTestSupport.h"
#include "UITestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"

namespace ui_test {
namespace {

using gfx_test::PixelAtScreen;

constexpr uint32_t kRed = gfx_test::kRed, kGreen = gfx_test::kGreen, kBlue = gfx_test::kBlue;
constexpr uint32_t kYellow = 0xFFFF00FF;

class CanvasDraw : public UIFixture {
  protected:
    // A screen of 108 x 192 logical px: the 1080 x 1920 reference canvas scales by 0.1.
    void SetUp() override {
        UIFixture::SetUp();
        ui::SetViewSizeOverride({108, 192});
    }
    static SceneObject* ScaledCanvas(const std::string& name, int order) {
        SceneObject* c = MakeCanvas(name, "Default", order);
        c->AddComponent<ui::CanvasScaler>();
        return c;
    }
    static SceneObject* Solid(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size,
                              uint32_t rgba) {
        SceneObject* o = MakeImage(name, parent, center, size);
        o->GetComponent<ui::Image>()->SetColor(gfx_test::ToColor(rgba));
        return o;
    }
};

TEST_F(CanvasDraw, CanvasesDrawBySortingWithFillsMasksAndGroupAlpha) {
    gfx_test::Offscreen out(108, 192);
    ASSERT_TRUE(out.opened);

    // Created first but sorted above the background canvas.
    SceneObject* front = ScaledCanvas("Front", 1);
    Solid("Square", front, {540, 960}, {200, 200}, kBlue);  // screen 44..64 x 86..106

    SceneObject* back = ScaledCanvas("Back", 0);
    Solid("Wall", back, {540, 960}, {1080, 1920}, kRed);
    auto* bar =
        Solid("Bar", back, {540, 400}, {400, 200}, kGreen)->GetComponent<ui::Image>();  // 34..74 x 30..50
    bar->SetType(ui::ImageType::Filled);
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    SceneObject* window = MakeRect("Window", back, {540, 1600}, {400, 200});  // 34..74 x 150..170
    window->AddComponent<ui::RectMask>();
    Solid("Poster", window, {200, 100}, {800, 400}, kYellow);  // 14..94 x 140..180 before clipping
    SceneObject* ghost = Solid("Ghost", back, {200, 200}, {100, 100}, kBlue);  // 15..25 x 15..25
    ghost->AddComponent<ui::CanvasGroup>()->SetAlpha(0.f);

    Events().OnUIEvents();  // joins the renderer as a draw source
    eng::gfx::Image frame = out.Frame();
    EXPECT_EQ(PixelAtScreen(frame, 54, 96), kBlue) << "higher order canvas on top";
    EXPECT_EQ(PixelAtScreen(frame, 10, 96), kRed);
    EXPECT_EQ(PixelAtScreen(frame, 40, 40), kGreen) << "filled half";
    EXPECT_EQ(PixelAtScreen(frame, 68, 40), kRed) << "unfilled half";
    EXPECT_EQ(PixelAtScreen(frame, 54, 160), kYellow) << "inside the mask";
    EXPECT_EQ(PixelAtScreen(frame, 20, 160), kRed) << "clipped by the mask";
    EXPECT_EQ(PixelAtScreen(frame, 54, 176), kRed) << "clipped by the mask";
    EXPECT_EQ(PixelAtScreen(frame, 20, 20), kRed) << "a group at alpha 0 hides its subtree";

    // Swapping the canvas orders puts the wall over everything.
    front->GetComponent<ui::Canvas>()->SetSortingOrder(-1);
    frame = out.Frame();
    EXPECT_EQ(PixelAtScreen(frame, 54, 96), kRed);
    EXPECT_EQ(PixelAtScreen(frame, 40, 40), kGreen) << "same canvas: hierarchy order";
}

}  // namespace
}  // namespace ui_test
