// Scroll views: dragging the content, clamping, flinging, and the viewport's mask.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

// A 400 x 400 viewport centred on the screen (x 340..740, y 760..1160) with a RectMask, holding a
// 400 x 1000 content hung from its top; a button sits in the content's top 100 units.
class ScrollView : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* view = MakeImage("View", canvas, {540, 960}, {400, 400});
        view->AddComponent<ui::RectMask>();
        scroll_ = view->AddComponent<ui::ScrollRect>();
        SceneObject* content = SceneObject::Create("Content", view);
        content_ = content->AddComponent<ui::RectTransform>();
        content_->SetAnchors({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        content->AddComponent<ui::Image>();
        scroll_->SetContent(content_);
        SceneObject* top = MakeImage("TopButton", content, {200, 950}, {400, 100});
        top->AddComponent<ui::Button>();
        h.RunFrames(1);  // a frame's time for drag speeds
    }
    float OffsetY() { return content_->AnchoredPosition().y; }

    ui::ScrollRect* scroll_ = nullptr;
    ui::RectTransform* content_ = nullptr;
};

struct DragCase {
    const char* name;
    Vec2 by;        // screen px
    float offsetY;  // content's anchored y afterwards
};

TEST_F(ScrollView, DragMovesTheContentWithinItsBounds) {
    scroll_->SetInertia(false);
    const DragCase cases[] = {
        {"up by 150", {0, 150}, 150},
        {"sideways does nothing on a vertical view", {200, 0}, 150},
        {"down past the top stops at the top", {0, -500}, 0},
        {"up past the bottom stops at the bottom", {0, 2000}, 600},
        {"back down by 100", {0, -100}, 500},
    };
    for (const DragCase& c : cases) {
        h.Drag({540, 960}, Vec2{540, 960} + c.by);
        EXPECT_NEAR(OffsetY(), c.offsetY, 1e-3f) << c.name;
        EXPECT_NEAR(content_->AnchoredPosition().x, 0, 1e-3f) << c.name;
    }
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.f - 500.f / 600.f, 1e-4f);
    scroll_->SetVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(OffsetY(), 0, 1e-3f);
    scroll_->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(OffsetY(), 600, 1e-3f);
}

TEST_F(ScrollView, ADragThatStartsOnAButtonScrollsWithoutClicking) {
    auto* button = h.Find<ui::Button>(content_->GetSceneObject(), "TopButton");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    scroll_->SetInertia(false);        // the button stays where the drag left it, under the tap below
    h.Drag({540, 1110}, {540, 1190});  // starts on the button, ends on it too after it moved with the content
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(OffsetY(), 0.f);
    h.Tap({540, 1150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollView, TheMaskKeepsHiddenContentFromBeingHit) {
    // The content's lower part hangs below the viewport: inside the content, outside the mask.
    EXPECT_EQ(HitNames({540, 700}), std::vector<std::string>{});
    EXPECT_EQ(HitNames({540, 800}), (std::vector<std::string>{"Content", "View"}));
}

TEST_F(ScrollView, AFlingCoastsAndStopsAtTheEdge) {
    h.Drag({540, 800}, {540, 900}, 5);  // 20 px per frame: 1200 units/s
    // The content followed the finger by 100, then coasted in the frame of the release, by less than
    // a frame at the drag's speed.
    const float released = OffsetY();
    EXPECT_GT(released, 100.f);
    EXPECT_LE(released, 120.f);
    h.RunFrames(5);
    EXPECT_GT(OffsetY(), released) << "inertia carries on after the release";
    EXPECT_TRUE(h.RunUntil([&] { return scroll_->Velocity().y == 0.f; }, 600));
    EXPECT_LE(OffsetY(), 600.f + 1e-3f);
    const float rest = OffsetY();
    h.RunFrames(10);
    EXPECT_EQ(OffsetY(), rest);
}

}  // namespace
}  // namespace ui_test
