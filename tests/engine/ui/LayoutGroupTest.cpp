// Vertical and horizontal layout groups and content size fitting; inactive children take no space.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace ui_test {
namespace {

using eng::gfx::Rect;

// Layout groups and size fitters are checked by building a container with plain children, setting
// options on the group and reading the resulting rects. Container makes the objects, and Expect
// compares one child with a wanted rect after forcing a layout through FromTopLeft. Options can
// therefore change between two Expect calls without running a frame. Tests that read sizes or
// rects directly have to call UpdateLayout or run a frame first.
class LayoutGroups : public UIFixture {
  protected:
    // A 400 x 600 container at the canvas's centre, with children of the given sizes.
    template <class Group>
    Group* Container(std::initializer_list<Vec2> childSizes) {
        SceneObject* canvas = MakeCanvas("Canvas");
        container_ = MakeRect("Container", canvas, {540, 960}, {400, 600});
        Group* g = container_->AddComponent<Group>();
        int i = 0;
        // Every child starts at {0, 0}, so the differing offsets the tests expect can only come
        // from the group.
        for (Vec2 size : childSizes)
            children_.push_back(MakeRect("Child" + std::to_string(i++), container_, {0, 0}, size));
        return g;
    }
    // A child's rect in the container's space measured from its top-left corner (x right, y down).
    Rect FromTopLeft(int child) {
        // Applies options and active flags changed since the last layout; without it the rects
        // read below would be stale.
        Events().UpdateLayout();
        Rect c = children_[static_cast<size_t>(child)]->GetComponent<ui::RectTransform>()->CanvasRect();
        Rect p = container_->GetComponent<ui::RectTransform>()->CanvasRect();
        // Canvas y grows upwards, so the distance down is top minus top: the container's top is
        // 960 + 300 = 1260, and a child whose top is at 1230 gives 30.
        return {c.x - p.x, p.YMax() - c.YMax(), c.w, c.h};
    }
    void Expect(int child, Rect want) {
        Rect got = FromTopLeft(child);
        EXPECT_NEAR(got.x, want.x, 1e-3f) << "child " << child;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << "child " << child;
        EXPECT_NEAR(got.w, want.w, 1e-3f) << "child " << child;
        EXPECT_NEAR(got.h, want.h, 1e-3f) << "child " << child;
    }

    SceneObject* container_ = nullptr;
    std::vector<SceneObject*> children_;
};

TEST_F(LayoutGroups, VerticalStacksWithPaddingAndSpacingAndSkipsInactiveChildren) {
    auto* g = Container<ui::VerticalLayoutGroup>({{100, 50}, {200, 80}, {150, 40}});
    // The first value appears below as x 10 and the third as y 30; the stack then runs 30, 30 + 50
    // + 5 = 85, 85 + 80 + 5 = 170.
    g->padding = {10, 20, 30, 0};
    g->spacing = 5;
    Expect(0, {10, 30, 100, 50});
    Expect(1, {10, 85, 200, 80});
    Expect(2, {10, 170, 150, 40});

    children_[1]->SetActive(false);
    Expect(0, {10, 30, 100, 50});
    // The last child moves up by 85, the hidden child's height of 80 plus one spacing of 5.
    Expect(2, {10, 85, 150, 40});
    children_[1]->SetActive(true);
    Expect(2, {10, 170, 150, 40});
}

TEST_F(LayoutGroups, ChildAlignmentPlacesTheBlockAndEachChildAcross) {
    auto* g = Container<ui::VerticalLayoutGroup>({{100, 50}, {200, 50}});
    g->childAlignment = ui::TextAnchor::MiddleCenter;
    // Block of 100 in a 600 high box starts 250 down; each child centred across 400.
    Expect(0, {150, 250, 100, 50});
    Expect(1, {100, 300, 200, 50});
    g->childAlignment = ui::TextAnchor::LowerRight;
    // The block of 100 ends at the bottom, 600 - 100 = 500, and each child ends at the right edge,
    // 400 - 100 = 300 here.
    Expect(0, {300, 500, 100, 50});
    Expect(1, {200, 550, 200, 50});
}

TEST_F(LayoutGroups, ControlledSizesFillTheCrossAxisAndShareTheFreeSpace) {
    auto* g = Container<ui::HorizontalLayoutGroup>({{100, 50}, {60, 80}});
    g->padding = {10, 10, 10, 10};
    g->spacing = 20;
    g->controlChildWidth = true;
    g->controlChildHeight = true;
    g->childForceExpandWidth = true;
    g->childForceExpandHeight = true;
    // Inner box 380 x 580: 380 - 20 spacing - 160 preferred = 200 free, 100 to each child.
    Expect(0, {10, 10, 200, 580});
    // Starts at 10 + 200 + 20 = 230 and is 60 + 100 = 160 wide; the height of 580 replaces its own
    // 80.
    Expect(1, {230, 10, 160, 580});
    // An inactive child neither takes a slot nor a share of the free space.
    children_[0]->SetActive(false);
    // With one child left there is no spacing to subtract, so it gets the whole inner width of
    // 380.
    Expect(1, {10, 10, 380, 580});
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsAndShrinksWithActiveChildren) {
    auto* g = Container<ui::VerticalLayoutGroup>({{100, 50}, {300, 70}, {100, 30}});
    g->padding = {5, 5, 10, 10};
    g->spacing = 4;
    auto* fitter = container_->AddComponent<ui::ContentSizeFitter>();
    fitter->horizontalFit = ui::FitMode::PreferredSize;
    fitter->verticalFit = ui::FitMode::PreferredSize;
    auto* rt = container_->GetComponent<ui::RectTransform>();
    Events().UpdateLayout();
    // Across the stack the widest child counts: 300 + 5 + 5. With that child inactive, the 100
    // wide ones give 110.
    EXPECT_NEAR(rt->Size().x, 310, 1e-3f);
    EXPECT_NEAR(rt->Size().y, 10 + 50 + 4 + 70 + 4 + 30 + 10, 1e-3f);
    children_[1]->SetActive(false);
    Events().UpdateLayout();
    EXPECT_NEAR(rt->Size().x, 110, 1e-3f);
    // One spacing goes along with the hidden child, leaving 104 instead of 178.
    EXPECT_NEAR(rt->Size().y, 10 + 50 + 4 + 30 + 10, 1e-3f);
}

TEST_F(LayoutGroups, NestedFittedGroupsGrowOutwardsInOnePass) {
    auto* outer = Container<ui::VerticalLayoutGroup>({});
    outer->spacing = 10;
    auto* outerFit = container_->AddComponent<ui::ContentSizeFitter>();
    outerFit->verticalFit = ui::FitMode::PreferredSize;
    // The 10 x 10 size is a mere start value: if the outer group measured Row before Row was
    // fitted, the container would come out at 10 + 10 + 30 = 50 instead of 160.
    SceneObject* row = MakeRect("Row", container_, {0, 0}, {10, 10});
    row->AddComponent<ui::HorizontalLayoutGroup>();
    row->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
    row->GetComponent<ui::ContentSizeFitter>()->horizontalFit = ui::FitMode::PreferredSize;
    MakeRect("Cell", row, {0, 0}, {40, 120});
    MakeRect("Footer", container_, {0, 0}, {50, 30});
    // Called once on purpose, since a second pass could hide a wrong order between inner and outer
    // groups.
    Events().UpdateLayout();
    EXPECT_NEAR(container_->GetComponent<ui::RectTransform>()->Size().y, 120 + 10 + 30, 1e-3f);
    EXPECT_NEAR(row->GetComponent<ui::RectTransform>()->Size().x, 40, 1e-3f);
}

TEST_F(LayoutGroups, LayoutRunsEveryFrameAtTheUIStep) {
    Container<ui::VerticalLayoutGroup>({{100, 50}, {100, 50}});
    h.RunFrames(1);
    children_[0]->SetActive(false);
    // Expect would not do here, because it forces a layout itself and would pass even if frames
    // ran none.
    h.RunFrames(1);
    // Read without forcing a layout: the frame's own pass moved the second child up.
    Rect c = children_[1]->GetComponent<ui::RectTransform>()->CanvasRect();
    Rect p = container_->GetComponent<ui::RectTransform>()->CanvasRect();
    // Before the second frame this distance was 50, the height of the first child.
    EXPECT_NEAR(p.YMax() - c.YMax(), 0, 1e-3f);
}

}  // namespace
}  // namespace ui_test
