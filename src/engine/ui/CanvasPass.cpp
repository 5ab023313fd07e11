/*
 * Turns canvas trees into a flat list of draw items plus sorted batches. For each root, Run
 * measures preferred sizes from the leaves up, then Visit walks down, placing rects, arranging
 * layout children and collecting graphics with the transform, alpha and clip gathered so far.
 * Measuring must come first, because arranging reads the preferred sizes it stores. Batches are
 * sorted once, after the last root. The layout buffers are members shared by the whole walk, so a
 * method must finish with them before it recurses.
 */
#include "engine/ui/CanvasPass.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISpace.h"

namespace eng::ui {

namespace {

// The UI components of one object that the walk cares about (enabled ones; the rect in any case).
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    bool mask = false;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Graphic* graphic = nullptr;
    bool text = false;  // the graphic is a Text
};

Parts PartsOf(const SceneObject& object) {
    Parts p;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroying()) continue;
        UIComponent* ui = UIComponent::Of(*c);
        if (!ui) continue;
        const UIRole role = ui->Role();
        if (role == UIRole::RectTransform) {
            // The first component of a role wins; later duplicates on the same object are ignored.
            if (!p.rect) p.rect = static_cast<RectTransform*>(ui);
            continue;
        }
        if (!c->Enabled()) continue;
        switch (role) {
            case UIRole::Canvas:
                if (!p.canvas) p.canvas = static_cast<Canvas*>(ui);
                break;
            case UIRole::CanvasGroup:
                if (!p.group) p.group = static_cast<CanvasGroup*>(ui);
                break;
            case UIRole::Graphic:
            case UIRole::Text:
                if (!p.graphic) {
                    p.graphic = static_cast<Graphic*>(ui);
                    // Set only together with the graphic: Measure relies on this flag to cast
                    // p.graphic to Text.
                    p.text = role == UIRole::Text;
                }
                break;
            case UIRole::RectMask:
                p.mask = true;
                break;
            case UIRole::LayoutGroup:
                if (!p.layout) p.layout = static_cast<LayoutGroup*>(ui);
                break;
            case UIRole::SizeFitter:
                if (!p.fitter) p.fitter = static_cast<ContentSizeFitter*>(ui);
                break;
            default:
                break;
        }
    }
    return p;
}

// The object's rect, as GetComponent<RectTransform> finds it, without a cast per component.
RectTransform* RectOf(const SceneObject& object) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroying()) continue;
        UIComponent* ui = UIComponent::Of(*c);
        if (ui && ui->Role() == UIRole::RectTransform) return static_cast<RectTransform*>(ui);
    }
    return nullptr;
}

// Sizes as last computed: every setter brings its own rect up to date, and the walk refreshes the rest,
// so the pass never walks up the tree per element.
Vec2 SizeOf(const RectTransform& rt) {
    return {rt.CachedRect().w, rt.CachedRect().h};
}

// Flattens the transform to 2D: the z of position and scale is dropped.
Affine2 LocalTRS(const Transform& t) {
    Vec3 s = t.LocalScale();
    return Affine2::TRS(t.LocalPosition().xy(), t.LocalRotation(), {s.x, s.y});
}

bool DrawsBefore(const PassBatch& a, const PassBatch& b) {
    if (a.space != b.space) return a.space == gfx::Space::World;  // screen canvases overlay the world
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    // Higher y draws first, so a world canvas at y 2 covers one at y 5. Screen batches have y 0
    // and fall through to hierarchy order.
    if (a.key.y != b.key.y) return a.key.y > b.key.y;
    return HierarchyBefore(a.canvas->GetSceneObject(), b.canvas->GetSceneObject());
}

int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}

int SceneRank(const SceneObject& root) {
    const Scene* scene = root.GetScene();
    return scene && scene->IsPersistent() ? 1 : 0;
}

}  // namespace

// Lifts the deeper object to the other's depth, then climbs both in step until they share a
// parent, where sibling index decides. If the two paths already meet after levelling, one object
// contains the other, and `a` is the ancestor only if it never had to climb.
bool HierarchyBefore(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = Depth(*x), dy = Depth(*y);
    while (dx > dy) {
        x = x->Parent();
        --dx;
    }
    while (dy > dx) {
        y = y->Parent();
        --dy;
    }
    if (x == y) return &a == x;  // one is the other's ancestor: parents come first
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    // Roots of different trees also end the loop above, since both parents are null. Sibling
    // indices are compared only once the scene ranks are equal.
    if (!x->Parent()) {
        int sx = SceneRank(*x), sy = SceneRank(*y);
        if (sx != sy) return sx < sy;
    }
    return x->GetTransform().SiblingIndex() < y->GetTransform().SiblingIndex();
}

void CanvasPass::Run(std::span<Canvas* const> roots) {
    items_.clear();
    batches_.clear();
    order_.clear();
    for (Canvas* root : roots) {
        DriveRootCanvas(*root);
        SceneObject& object = root->GetSceneObject();
        Measure(object);
        Context ctx;
        ctx.space = root->GetRenderMode() == RenderMode::WorldSpace ? gfx::Space::World : gfx::Space::Screen;
        ctx.toSpace = RootToSpace(*root);
        ctx.batch = AddBatch(*root, ctx.space);
        // Passing isRoot keeps the transform and batch set up here: Visit neither multiplies in
        // the root's own local transform nor adds a second batch for it.
        Visit(object, ctx, nullptr, true, true);
    }
    SortBatches();
}

void CanvasPass::Forget() {
    items_.clear();
    batches_.clear();
    order_.clear();
    // Cleared too because it holds raw pointers into the tree.
    layoutRects_.clear();
}

void CanvasPass::LayoutSubtree(SceneObject& top) {
    Measure(top);
    Context ctx;
    // Without collecting, the walk leaves items and batches alone, so the default context's
    // transform and batch index never reach a result.
    Visit(top, ctx, nullptr, true, false);
}

// Children go first, so that a layout group reads preferred sizes already stored and rects already
// resized by their own fitters.
void CanvasPass::Measure(SceneObject& object) {
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->ActiveInHierarchy()) Measure(*children[i]);

    Parts p = PartsOf(object);
    if (!p.rect) return;
    Vec2 preferred;
    if (p.layout) {
        // Filled only after the recursion above has returned, since nested groups use the same
        // buffer.
        layoutChildren_.clear();
        for (size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->ActiveInHierarchy()) continue;
            RectTransform* rt = RectOf(*children[i]);
            if (!rt) continue;
            layoutChildren_.push_back({rt->PreferredSize(), SizeOf(*rt)});
        }
        preferred = p.layout->PreferredSize(layoutChildren_);
    } else if (p.text) {
        preferred = static_cast<Text*>(p.graphic)->PreferredSize();
    } else {
        // With neither layout nor text the current size is the preferred one, so a fitter changes
        // nothing.
        preferred = SizeOf(*p.rect);
    }
    if (p.fitter) {
        Vec2 size = SizeOf(*p.rect);
        if (p.fitter->horizontalFit == FitMode::PreferredSize && size.x != preferred.x)
            p.rect->SetSizeWithCurrentAnchors(Axis::Horizontal, preferred.x);
        if (p.fitter->verticalFit == FitMode::PreferredSize && size.y != preferred.y)
            p.rect->SetSizeWithCurrentAnchors(Axis::Vertical, preferred.y);
    }
    p.rect->SetPreferredSize(preferred);
}

// Places the active children that have a rect. The three buffers run in parallel: index i means
// the same child in layoutRects_, layoutChildren_ and layoutSlots_, so a child skipped here must
// be skipped in all of them.
void CanvasPass::Arrange(SceneObject& object, LayoutGroup& group, Vec2 size) {
    layoutChildren_.clear();
    layoutRects_.clear();
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->ActiveInHierarchy()) continue;
        RectTransform* rt = RectOf(*children[i]);
        if (!rt) continue;
        layoutRects_.push_back(rt);
        layoutChildren_.push_back({rt->PreferredSize(), SizeOf(*rt)});
    }
    layoutSlots_.resize(layoutChildren_.size());
    group.Arrange(size, layoutChildren_, layoutSlots_);
    for (size_t i = 0; i < layoutRects_.size(); ++i) {
        RectTransform& rt = *layoutRects_[i];
        const LayoutSlot& slot = layoutSlots_[i];
        RectAnchors a = rt.Anchors();
        a.anchorMin = a.anchorMax = {0.f, 1.f};  // measured from the parent's top-left
        a.sizeDelta = slot.size;
        // Slots count y downwards from the top-left, anchors count it upwards, and the position is
        // that of the pivot. A 100 x 40 slot at (10, 20) with a centred pivot gives x = 10 + 50 =
        // 60 and y = -20 - 20 = -40.
        a.anchoredPosition = {slot.topLeft.x + a.pivot.x * slot.size.x,
                              -slot.topLeft.y - (1.f - a.pivot.y) * slot.size.y};
        if (!(a == rt.Anchors())) rt.SetAnchors(a);
    }
}

void CanvasPass::Visit(SceneObject& object, const Context& parent, const gfx::Rect* parentRect, bool isRoot,
                       bool collect) {
    Parts p = PartsOf(object);
    Context ctx = parent;
    gfx::Rect rect;
    if (p.rect) {
        if (parentRect && !isRoot) {
            // Uses the parent's rect just computed in this walk. A root, or a child of an object
            // without a rect, has none to pass and asks its own rect instead.
            p.rect->RefreshWith(*parentRect);
            rect = p.rect->CachedRect();
        } else {
            rect = p.rect->Rect();
        }
    }
    if (!isRoot) ctx.toSpace = parent.toSpace * LocalTRS(object.GetTransform());
    if (collect && !isRoot && p.canvas && p.canvas->OverrideSorting())
        ctx.batch = AddBatch(*p.canvas, ctx.space);
    // Applied before the item is built, so a group also affects the graphic on its own object.
    if (p.group) {
        ctx.alpha *= p.group->GetAlpha();
        ctx.blocks = ctx.blocks && p.group->BlocksRaycasts();
    }
    if (collect && p.graphic && p.rect) {
        PassItem item;
        item.graphic = p.graphic;
        item.toSpace = ctx.toSpace;
        item.rect = rect;
        item.alpha = ctx.alpha;
        item.raycastable = ctx.blocks && p.graphic->RaycastTarget();
        item.hasClip = ctx.hasClip;
        item.clip = ctx.clip;
        item.batch = ctx.batch;
        items_.push_back(item);
    }
    // Comes after the item is stored, so a mask clips its descendants but not the graphic beside
    // it. Nested masks narrow the clip to their intersection.
    if (p.mask && p.rect) {
        gfx::Rect bounds = TransformedBounds(ctx.toSpace, rect);
        ctx.clip = ctx.hasClip ? gfx::Rect::Intersect(ctx.clip, bounds) : bounds;
        ctx.hasClip = true;
    }
    // Must precede the loop below: each child's refresh then works from the anchors its slot has
    // just given it.
    if (p.layout && p.rect) Arrange(object, *p.layout, {rect.w, rect.h});

    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = *children[i];
        if (child.ActiveInHierarchy()) Visit(child, ctx, p.rect ? &rect : nullptr, false, collect);
    }
}

uint16_t CanvasPass::AddBatch(Canvas& canvas, gfx::Space space) {
    PassBatch b;
    b.canvas = &canvas;
    b.space = space;
    CanvasSorting s = canvas.ResolvedSorting();
    b.key.layer = s.layer;
    b.key.order = s.order;
    b.key.y = space == gfx::Space::World ? canvas.GetTransform().Position().y : 0.f;
    batches_.push_back(b);
    return static_cast<uint16_t>(batches_.size() - 1);
}

// Sorts indices and leaves batches_ in place, because items refer to batches by position. The rank
// is the inverse mapping: a draw order of {2, 0, 1} gives batch 2 rank 0, batch 0 rank 1 and batch
// 1 rank 2.
void CanvasPass::SortBatches() {
    order_.resize(batches_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint16_t>(i);
    // Insertion sort: few batches, stable, and no scratch allocation.
    for (size_t i = 1; i < order_.size(); ++i) {
        uint16_t v = order_[i];
        size_t j = i;
        while (j > 0 && DrawsBefore(batches_[v], batches_[order_[j - 1]])) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = v;
    }
    for (size_t i = 0; i < order_.size(); ++i) batches_[order_[i]].rank = static_cast<int>(i);
}

}  // namespace eng::ui
