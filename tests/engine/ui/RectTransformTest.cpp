// Anchors, pivot and the placement of rects in canvas, screen and world space.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectResolve.h"

namespace ui_test {
namespace {

using eng::gfx::Rect;

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

struct AnchorCase {
    const char* name;
    ui::RectAnchors anchors;
    Vec2 localPosition;  // pivot in the parent's local space
    Rect rect;           // own local rect
};

TEST(RectResolve, AnchorsAndPivotTable) {
    const Rect parent{-540, -960, 1080, 1920};  // a centred-pivot 1080 x 1920 parent
    const AnchorCase cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
         {0, 0},
         {-50, -50, 100, 100}},
        {"bottom-left corner, pivot bottom-left",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {-530, -940},
         {0, 0, 100, 50}},
        {"top-right corner, pivot top-right",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}},
         {530, 950},
         {-100, -100, 100, 100}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {0, 0},
         {-520, -940, 1040, 1880}},
        {"top bar stretched across",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}},
         {0, 960},
         {-540, -200, 1080, 200}},
        {"left column stretched down, pivot off-centre",
         {{0, 0}, {0, 1}, {0.25f, 0.5f}, {30, 0}, {200, -100}},
         {-510, 0},
         {-50, -910, 200, 1820}},
        {"anchors at a quarter and three quarters",
         {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {5, -5}, {0, 0}},
         {5, -5},
         {-270, -480, 540, 960}},
    };
    for (const AnchorCase& c : cases) {
        ui::ResolvedRect r = ui::ResolveRect(parent, c.anchors);
        EXPECT_NEAR(r.localPosition.x, c.localPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.localPosition.y, c.localPosition.y, 1e-3f) << c.name;
        ExpectRect(r.rect, c.rect, c.name);
        // The anchored position is recovered from where the pivot ended up.
        Vec2 back = ui::AnchoredPositionFor(parent, c.anchors, r.localPosition);
        EXPECT_NEAR(back.x, c.anchors.anchoredPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(back.y, c.anchors.anchoredPosition.y, 1e-3f) << c.name;
    }
}

class RectPlacement : public UIFixture {};

TEST_F(RectPlacement, ScreenCanvasRectsLandInCanvasAndScreenSpace) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect("Panel", canvas, {540, 960}, {600, 400});
    SceneObject* badge = SceneObject::Create("Badge", panel);
    auto* rt = badge->AddComponent<ui::RectTransform>();
    rt->SetAnchors({{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {80, 60}});

    ExpectRect(rt->CanvasRect(), {830 - 80, 1160 - 20 - 60, 80, 60}, "badge in canvas space");
    auto corners = rt->WorldCorners();  // scale 1: screen px equal canvas units
    EXPECT_NEAR(corners[0].x, 750, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1080, 1e-3f);
    EXPECT_NEAR(corners[2].x, 830, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1140, 1e-3f);
    // The driven canvas puts its children's world positions in screen px.
    EXPECT_NEAR(badge->GetTransform().Position().x, 830, 1e-3f);
    EXPECT_NEAR(badge->GetTransform().Position().y, 1140, 1e-3f);

    Vec2 local;
    ASSERT_TRUE(rt->ScreenPointToLocal({790, 1110}, local));
    EXPECT_NEAR(local.x, -40, 1e-3f);
    EXPECT_NEAR(local.y, -30, 1e-3f);
}

TEST_F(RectPlacement, ScalerFitsTheReferenceResolutionToASmallerScreen) {
    ui::SetViewSizeOverride({540, 1200});
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(0.f);  // follow the width: 540 / 1080
    SceneObject* corner = SceneObject::Create("Corner", canvas);
    auto* rt = corner->AddComponent<ui::RectTransform>();
    rt->SetAnchors({{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});

    auto* c = canvas->GetComponent<ui::Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    ExpectRect(c->Rect().Rect(), {-540, -1200, 1080, 2400}, "canvas rect in canvas units");
    auto corners = rt->WorldCorners();
    EXPECT_NEAR(corners[2].x, 540, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1200, 1e-3f);
    EXPECT_NEAR(corners[0].x, 490, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1150, 1e-3f);

    // Matching the height instead: 1200 / 1920.
    scaler->SetMatchWidthOrHeight(1.f);
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.625f);
    EXPECT_NEAR(ui::ScaleForScreen({540, 1200}, {1080, 1920}, 0.5f), std::sqrt(0.5f * 0.625f), 1e-5f);
}

TEST_F(RectPlacement, MovingTheTransformMovesTheAnchoredPosition) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect("Panel", canvas, {540, 960}, {200, 200});
    auto* rt = panel->GetComponent<ui::RectTransform>();
    eng::Vec3 before = panel->GetTransform().LocalPosition();
    // What a local-move tween does.
    panel->GetTransform().SetLocalPosition(before + eng::Vec3{30, -40, 0});
    EXPECT_NEAR(rt->AnchoredPosition().x, 570, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 920, 1e-3f);
    // And the other way round.
    rt->SetAnchoredPosition({100, 100});
    EXPECT_NEAR(rt->CanvasRect().x, 0, 1e-3f);
    EXPECT_NEAR(rt->CanvasRect().y, 0, 1e-3f);
    // A rotated and scaled element maps its corners through both.
    panel->GetTransform().SetLocalRotation(90.f);
    panel->GetTransform().SetLocalScale({2, 1, 1});
    auto corners = rt->WorldCorners();  // bottom-left corner (-100, -100) -> rotate(90°)(scale) = (100, -200)
    EXPECT_NEAR(corners[0].x, 100 + 100, 1e-3f);
    EXPECT_NEAR(corners[0].y, 100 - 200, 1e-3f);
}

// A screen made at the root (a root canvas that drives its Transform) and then parented under the
// screen root of another canvas, as the screen system does with every template: it takes the rect its
// own anchors give, not the position it had as a root.
TEST_F(RectPlacement, ACanvasMadeAtTheRootThenParentedTakesItsAnchoredRect) {
    SceneObject* main = MakeCanvas("Main");
    SceneObject* pages = MakeRect("Pages", main, {540, 960}, {1080, 1920});
    SceneObject* screen = SceneObject::Create("Screen");
    auto* rt = screen->AddComponent<ui::RectTransform>();
    rt->SetAnchors({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});  // stretched over its parent
    auto* nested = screen->AddComponent<ui::Canvas>();
    nested->SetOverrideSorting(true);
    ExpectRect(rt->CanvasRect(), {0, 0, 1080, 1920}, "a root canvas fills the screen");
    SceneObject* panel = MakeRect("Panel", screen, {540, 960}, {600, 400});

    screen->GetTransform().SetParent(&pages->GetTransform(), false);
    ExpectRect(rt->CanvasRect(), {0, 0, 1080, 1920}, "parented: its anchors stretch it over the pages");
    ExpectRect(panel->GetComponent<ui::RectTransform>()->CanvasRect(), {240, 760, 600, 400}, "its panel");
    EXPECT_NEAR(panel->GetTransform().Position().x, 540, 1e-3f);
    EXPECT_NEAR(panel->GetTransform().Position().y, 960, 1e-3f);
}

TEST_F(RectPlacement, WorldCanvasIsPlacedByItsTransformAndMappedThroughTheCamera) {
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::gfx::Camera>()->SetOrthographicSize(9.6f);  // 100 px per unit on 1080 x 1920
    SceneObject* canvasObj = SceneObject::Create("WorldCanvas");
    auto* canvas = canvasObj->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::RenderMode::WorldSpace);
    canvasObj->GetTransform().SetPosition({2, 3, 0});
    canvasObj->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->Rect().SetSizeDelta({200, 100});
    SceneObject* label = MakeImage("Label", canvasObj, {100, 50}, {100, 50});

    auto corners = label->GetComponent<ui::RectTransform>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 2 - 0.5f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 3 - 0.25f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 2 + 0.5f, 1e-4f);
    // World (2, 3) sits 200 px right and 300 px up of the screen centre.
    EXPECT_EQ(HitNames({540 + 200, 960 + 300}), std::vector<std::string>{"Label"});
    EXPECT_EQ(HitNames({540 + 270, 960 + 300}), std::vector<std::string>{});
}

}  // namespace
}  // namespace ui_test
