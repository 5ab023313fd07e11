// The UI's graphics and groups as seen by tweens (IFadeable) and animation clips (IColorTarget), and a
// local-move tween on an anchored element.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/anim/IColorTarget.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

// Tweens and the animation colour interface are pointed at UI components, and the tests check that
// the values arrive and survive layout. Each test builds its own canvas, starts the tweens, runs
// longer than they last and then reads the components back.
class GraphicDrivers : public UIFixture {};

TEST_F(GraphicDrivers, FadesReachImageTextAndGroup) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeImage("Panel", canvas, {540, 960}, {400, 400});
    auto* image = panel->GetComponent<ui::Image>();
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    SceneObject* label = MakeRect("Label", panel, {200, 200}, {300, 80});
    auto* text = label->AddComponent<ui::Text>();
    eng::tween::Fade(*panel, *image, 0.25f, 0.5f);
    eng::tween::Fade(*panel, *group, 0.f, 0.5f);
    eng::tween::Fade(*label, *text, 0.5f, 0.5f);
    h.RunSeconds(0.6);
    EXPECT_NEAR(image->GetColor().a, 0.25f, 1e-4f);
    EXPECT_NEAR(group->GetAlpha(), 0.f, 1e-4f);
    EXPECT_NEAR(text->GetColor().a, 0.5f, 1e-4f);
    // The animator finds the same components through its colour interface.
    eng::anim::IColorTarget* target = panel->GetComponent<eng::anim::IColorTarget>();
    // Both sides are cast to the same interface, so equality means the lookup returned this very
    // image.
    ASSERT_EQ(target, static_cast<eng::anim::IColorTarget*>(image));
    target->SetColor({1, 0, 0, 1});
    EXPECT_EQ(image->GetColor(), (eng::Color{1, 0, 0, 1}));
}

TEST_F(GraphicDrivers, ALocalMoveTweenOnAnAnchoredElementSticksThroughLayout) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* badge = MakeImage("Badge", canvas, {100, 100}, {50, 50});
    eng::Vec3 start = badge->GetTransform().LocalPosition();
    eng::tween::LocalMove(*badge, start + eng::Vec3{0, 300, 0}, 0.25f);
    // Twice the tween's length, so layout also runs on frames after the last tween step and would
    // pull the badge back if the move had not reached its anchored position: 100 + 300 = 400.
    h.RunSeconds(0.5);
    EXPECT_NEAR(badge->GetComponent<ui::RectTransform>()->AnchoredPosition().y, 400, 1e-3f);
    // The 50 px badge now spans y 375..425, so raycasts must find it there and no longer at 100.
    EXPECT_EQ(HitNames({100, 400}), std::vector<std::string>{"Badge"});
    EXPECT_EQ(HitNames({100, 100}), std::vector<std::string>{});
}

}  // namespace
}  // namespace ui_test
