// Canvas sorting: inherited and overriding nested canvases, and the raycast order it gives.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/gfx/Camera.h"

namespace ui_test {
namespace {

// Checks which canvas ends up on top, first through the resolved pair of layer index and order,
// then through the names a raycast returns at one point, topmost first. Nested canvases take the
// sorting of the canvas above them until they override it. The table tests build a small world for
// each row and destroy it at the end, so no canvas of one row can be hit or sorted in the next.
class CanvasOrder : public UIFixture {};

// The last two fields are the expected results as {layer index, order}, not the values set on the
// canvases.
struct SortingCase {
    const char* name;
    bool childOverrides;
    bool grandchildOverrides;
    ui::CanvasSorting child;
    ui::CanvasSorting grandchild;
};

// Root: Page (1), order 5. Child: Popup (2), order 7. Grandchild: Top (3), order -3.
TEST_F(CanvasOrder, NestedCanvasesInheritUnlessTheyOverride) {
    const SortingCase cases[] = {
        {"nothing overrides", false, false, {1, 5}, {1, 5}},
        {"child overrides, grandchild inherits the child", true, false, {2, 7}, {2, 7}},
        {"grandchild overrides under an inheriting child", false, true, {1, 5}, {3, -3}},
        {"both override", true, true, {2, 7}, {3, -3}},
    };
    for (const SortingCase& c : cases) {
        SceneObject* root = MakeCanvas("Root", "Page", 5);
        SceneObject* child = MakeRect("Child", root, {540, 960}, {100, 100});
        auto* childCanvas = child->AddComponent<ui::Canvas>();
        // The nested canvases get their own layer and order in every row, also where they do not
        // override, to show that these values are then ignored.
        childCanvas->SetSortingLayerName("Popup");
        childCanvas->SetSortingOrder(7);
        childCanvas->SetOverrideSorting(c.childOverrides);
        SceneObject* grandchild = MakeRect("Grandchild", child, {50, 50}, {10, 10});
        auto* gc = grandchild->AddComponent<ui::Canvas>();
        gc->SetSortingLayerName("Top");
        gc->SetSortingOrder(-3);
        gc->SetOverrideSorting(c.grandchildOverrides);

        EXPECT_EQ(root->GetComponent<ui::Canvas>()->ResolvedSorting(), (ui::CanvasSorting{1, 5})) << c.name;
        EXPECT_EQ(childCanvas->ResolvedSorting(), c.child) << c.name;
        EXPECT_EQ(gc->ResolvedSorting(), c.grandchild) << c.name;
        // Overriding changes the sorting only: in every row the child is still no root, and the
        // grandchild's root is still the outermost canvas.
        EXPECT_TRUE(childCanvas->IsRootCanvas() == false &&
                    &gc->RootCanvas() == root->GetComponent<ui::Canvas>())
            << c.name;
        h.GetEngine().DestroyWorld();
    }
}

TEST_F(CanvasOrder, OrderIsClampedAndUnknownLayersSortAsDefault) {
    SceneObject* root = MakeCanvas("Root", "NoSuchLayer", 40000);
    auto* c = root->GetComponent<ui::Canvas>();
    EXPECT_EQ(c->SortingOrder(), ui::Canvas::kMaxSortingOrder);
    // The unknown layer falls back to index 0 and the order 40000 is cut to 32767, the same limit
    // that SortingOrder reports.
    EXPECT_EQ(c->ResolvedSorting(), (ui::CanvasSorting{0, 32767}));
    c->SetSortingOrder(-99999);
    EXPECT_EQ(c->SortingOrder(), ui::Canvas::kMinSortingOrder);
    // The fallback is not silent: the log has to name the layer that was not found.
    EXPECT_TRUE(h.Log().Contains("NoSuchLayer"));
}

// One row: sorting for two canvases created in this order, and the hits expected where their
// images overlap.
struct StackCase {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    std::vector<std::string> hits;  // topmost first
};

TEST_F(CanvasOrder, RaycastsFollowLayerThenOrderThenHierarchy) {
    const StackCase cases[] = {
        {"equal sorting: the later canvas in the hierarchy is on top",
         "Page",
         0,
         "Page",
         0,
         {"Second", "First"}},
        {"a higher order is on top", "Page", 3, "Page", 1, {"First", "Second"}},
        {"a higher layer beats any order", "Popup", -100, "Page", 100, {"First", "Second"}},
        {"order 32767 on the lower layer stays under", "Default", 32767, "Top", -32768, {"Second", "First"}},
    };
    for (const StackCase& c : cases) {
        SceneObject* first = MakeCanvas("FirstCanvas", c.firstLayer, c.firstOrder);
        // Both images have the same place and size, so nothing but the canvas sorting and creation
        // order can decide which is hit first.
        MakeImage("First", first, {540, 960}, {200, 200});
        SceneObject* second = MakeCanvas("SecondCanvas", c.secondLayer, c.secondOrder);
        MakeImage("Second", second, {540, 960}, {200, 200});
        EXPECT_EQ(HitNames({540, 960}), c.hits) << c.name;
        h.GetEngine().DestroyWorld();
    }
}

TEST_F(CanvasOrder, AnOverridingNestedCanvasLiftsItsSubtreeAboveLaterSiblings) {
    SceneObject* root = MakeCanvas("Root", "Page", 0);
    SceneObject* early = MakeImage("Early", root, {540, 960}, {200, 200});
    MakeImage("Late", root, {540, 960}, {200, 200});
    // Within one canvas the later sibling is on top; this is the order that the override has to
    // reverse.
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Late", "Early"}));

    auto* lift = early->AddComponent<ui::Canvas>();
    lift->SetSortingLayerName("Page");
    // One above the root's order 0 on the same layer, which is enough to pass Late once the
    // override is on.
    lift->SetSortingOrder(1);
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Late", "Early"}))
        << "without override it inherits";
    lift->SetOverrideSorting(true);
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Early", "Late"}));

    // Screen canvases are over every world canvas, whatever their sorting.
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::gfx::Camera>();
    // A higher layer than Page and the highest order allowed, so its last place in the hits can
    // only come from the render mode.
    SceneObject* world = MakeCanvas("World", "Top", 32767);
    world->GetComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
    world->GetTransform().SetPosition({0, 0, 0});
    // Shrinks canvas units to world units: the 400-unit sign becomes 4 units wide.
    world->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    MakeImage("Sign", world, {0, 0}, {400, 400});
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Early", "Late", "Sign"}));
}

}  // namespace
}  // namespace ui_test
