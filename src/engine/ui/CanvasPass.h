#pragma once
// One walk over every root canvas: lays the tree out (size fitters and layout groups, then every rect
// top-down) and collects what it draws, in hierarchy order, grouped in batches by sorting. The event
// system raycasts against the result; the renderer's draw source submits it. Raw pointers in the result
// are valid only until the tree changes (use it within the call that ran the pass).
#include <span>
#include <vector>
#include "engine/core/Transform.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

class Graphic;

struct PassItem {
    Graphic* graphic = nullptr;
    Affine2 toSpace;    // local -> draw space
    gfx::Rect rect;     // local canvas units
    float alpha = 1.f;  // canvas groups above, multiplied
    bool raycastable = false;
    bool hasClip = false;
    gfx::Rect clip;  // draw space
    uint16_t batch = 0;
};

struct PassBatch {
    Canvas* canvas = nullptr;  // the root or overriding canvas that sorts this batch
    gfx::Space space = gfx::Space::Screen;
    gfx::SortKey key;  // layer, order, and for world canvases the root's world y
    int rank = 0;      // position in draw order (0 = drawn first)
};

class CanvasPass {
  public:
    // Lays out and collects `roots` (root canvases, any order).
    void Run(std::span<Canvas* const> roots);
    // Lays out one subtree now (its rect must already be placed by its parents).
    void LayoutSubtree(SceneObject& top);

    // Drops the result (keeping the buffers): nothing of it outlives the call that ran the pass.
    void Forget();

    const std::vector<PassItem>& Items() const { return items_; }
    const std::vector<PassBatch>& Batches() const { return batches_; }
    // Batch indices in draw order.
    const std::vector<uint16_t>& DrawOrder() const { return order_; }

  private:
    struct Context {
        Affine2 toSpace;
        float alpha = 1.f;
        bool blocks = true;
        bool hasClip = false;
        gfx::Rect clip;
        uint16_t batch = 0;
        gfx::Space space = gfx::Space::Screen;
    };

    void Measure(SceneObject& object);
    void Visit(SceneObject& object, const Context& parent, const gfx::Rect* parentRect, bool isRoot,
               bool collect);
    void Arrange(SceneObject& object, LayoutGroup& group, Vec2 size);
    uint16_t AddBatch(Canvas& canvas, gfx::Space space);
    void SortBatches();

    std::vector<PassItem> items_;
    std::vector<PassBatch> batches_;
    std::vector<uint16_t> order_;
    std::vector<LayoutChild> layoutChildren_;
    std::vector<LayoutSlot> layoutSlots_;
    std::vector<RectTransform*> layoutRects_;
};

// Whether `a` comes before `b` in hierarchy order (depth-first, parents first; roots by scene, the
// active scene before the persistent one).
bool HierarchyBefore(const SceneObject& a, const SceneObject& b);

}  // namespace eng::ui
