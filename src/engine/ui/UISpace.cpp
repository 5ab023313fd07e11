/*
 * Finds where an element is by composing local transforms up to its outermost enabled canvas, then
 * mapping that canvas to screen px or world units. PlacementOf does this walk, and the corner and
 * point conversions build on it. CanvasRectOf uses the same root but leaves out its scale, which
 * keeps the result in canvas units. DriveRootCanvas sizes the root from ViewSize, the source
 * shared by layout and tests.
 */
#include "engine/ui/UISpace.h"

#include <algorithm>
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {

// Zero in either component means no override, which is also the initial state.
Vec2& Override() {
    static Vec2 size{};
    return size;
}

Affine2 LocalTRS(const Transform& t) {
    Vec3 s = t.LocalScale();
    return Affine2::TRS(t.LocalPosition().xy(), t.LocalRotation(), {s.x, s.y});
}

}  // namespace

Vec2 ViewSize() {
    Vec2 o = Override();
    return o.x > 0.f && o.y > 0.f ? o : gfx::Camera::ScreenSize();
}

void SetViewSizeOverride(Vec2 size) {
    Override() = size;
}

void DriveRootCanvas(Canvas& canvas) {
    RectTransform& rt = canvas.Rect();
    if (!canvas.IsRootCanvas() || canvas.GetRenderMode() != RenderMode::ScreenSpaceOverlay) {
        // Only a rect driven earlier is released, for instance after the canvas was nested or
        // changed its render mode.
        if (rt.IsDriven()) rt.SetDrivenSize(false);
        return;
    }
    const float scale = canvas.ScaleFactor();
    const Vec2 view = ViewSize();
    // At a view of 1080 x 1920 and scale 1.5 the canvas is 720 x 1280 units, which the scale below
    // brings back to the full view.
    const Vec2 size = view / scale;
    rt.SetDrivenSize(true, size);

    // Children's world positions become screen px (when the canvas's parent is untransformed).
    Transform& t = canvas.GetTransform();
    const Vec2 pivot = rt.Pivot();
    // The transform sits at the pivot, so a centred pivot in that view goes to (540, 960) and the
    // bottom-left corner lands on (0, 0). Depth is kept.
    const Vec3 position{pivot.x * view.x, pivot.y * view.y, t.Position().z};
    if (t.Position() != position) t.SetPosition(position);
    if (t.LocalRotation() != 0.f) t.SetLocalRotation(0.f);
    const Vec3 scale3{scale, scale, 1.f};
    if (t.LocalScale() != scale3) t.SetLocalScale(scale3);
}

Affine2 RootToSpace(Canvas& root) {
    if (root.GetRenderMode() == RenderMode::WorldSpace) return root.GetTransform().LocalToWorld();
    const float scale = root.ScaleFactor();
    RectTransform& rt = root.Rect();
    // The rect is relative to the pivot: 720 units wide with a centred pivot gives x = -360, and
    // at scale 1.5 the shift is +540, moving -540..540 to 0..1080.
    const gfx::Rect r = rt.Rect();
    // Local (pivot-relative) -> screen: the rect's bottom-left lands on the screen's.
    return Affine2::TRS({-r.x * scale, -r.y * scale}, 0.f, {scale, scale});
}

Affine2 RelativeMatrix(const SceneObject& object, const SceneObject& ancestor) {
    Affine2 m;
    // Parents multiply from the left, so the object's own transform applies first. `ancestor`
    // itself is excluded; if it is not above the object, the walk runs to the top of the scene.
    for (const SceneObject* o = &object; o && o != &ancestor; o = o->Parent())
        m = LocalTRS(o->GetTransform()) * m;
    return m;
}

ElementPlacement PlacementOf(const SceneObject& element) {
    ElementPlacement p;
    Canvas* root = nullptr;
    for (const SceneObject* o = &element; o; o = o->Parent()) {
        // No break: a later match is further up and replaces the earlier one, so nested canvases
        // count as plain objects on the way.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    if (!root) {
        p.toSpace = element.GetTransform().LocalToWorld();
        p.space = gfx::Space::World;
        return p;
    }
    p.root = root;
    p.space = root->GetRenderMode() == RenderMode::WorldSpace ? gfx::Space::World : gfx::Space::Screen;
    p.toSpace = RootToSpace(*root) * RelativeMatrix(element, root->GetSceneObject());
    return p;
}

gfx::Rect TransformedBounds(const Affine2& m, const gfx::Rect& r) {
    // Rotation can make any corner the extreme one, so all four are mapped. A 2 x 1 rect at the
    // origin turned by 90 degrees gives x -1..0 and y 0..2.
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
                       m.Apply({r.XMax(), r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

gfx::Rect CanvasRectOf(RectTransform& rect) {
    const SceneObject& element = rect.GetSceneObject();
    ElementPlacement p = PlacementOf(element);
    // Without a canvas there are no canvas units, and the bounds come back in world units.
    if (!p.root) return TransformedBounds(p.toSpace, rect.Rect());
    // Root local -> canvas space: shift the root rect's bottom-left to the origin.
    const gfx::Rect rootRect = p.root->Rect().Rect();
    Affine2 toCanvas = Affine2::TRS({-rootRect.x, -rootRect.y}, 0.f, {1.f, 1.f}) *
                       RelativeMatrix(element, p.root->GetSceneObject());
    return TransformedBounds(toCanvas, rect.Rect());
}

// Corners run bottom-left, top-left, top-right, bottom-right in the element's own frame. Under a
// screen canvas they are screen px, not world units.
std::array<Vec2, 4> WorldCornersOf(RectTransform& rect) {
    ElementPlacement p = PlacementOf(rect.GetSceneObject());
    const gfx::Rect r = rect.Rect();
    return {p.toSpace.Apply({r.x, r.y}), p.toSpace.Apply({r.x, r.YMax()}),
            p.toSpace.Apply({r.XMax(), r.YMax()}), p.toSpace.Apply({r.XMax(), r.y})};
}

bool ScreenToSpace(Vec2 screen, gfx::Space space, Vec2& out) {
    if (space == gfx::Space::Screen) {
        out = screen;
        return true;
    }
    gfx::Camera* camera = gfx::Camera::Main();
    if (!camera) return false;
    out = camera->ScreenToWorldPoint(screen);
    return true;
}

bool ScreenPointToLocalPoint(RectTransform& rect, Vec2 screen, Vec2& local) {
    ElementPlacement p = PlacementOf(rect.GetSceneObject());
    Vec2 inSpace;
    // On failure `local` is left as the caller passed it.
    if (!ScreenToSpace(screen, p.space, inSpace)) return false;
    local = p.toSpace.Inverse().Apply(inSpace);
    return true;
}

}  // namespace eng::ui
