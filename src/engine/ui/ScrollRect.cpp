/*
 * Scrolls a content rect inside a viewport by changing the content's anchored position.
 * Measurements and deltas are taken in the viewport's local space, and a move is converted to the
 * content parent's space just before it is applied. Drag events move the content directly and
 * build up a velocity; once the drag ends, LateUpdate plays that velocity out as a fling. Both
 * paths finish by applying the clamp offset and then notifying listeners with the normalized
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISpace.h"

namespace eng::ui {

namespace {

constexpr EnumName<MovementType> kMovementNames[] = {{"Unrestricted", MovementType::Unrestricted},
                                                     {"Clamped", MovementType::Clamped}};

constexpr float kStopSpeed = 1.f;  // content units per second below which a fling ends

// From `from`'s local space into `to`'s local space, through their common draw space.
Affine2 Between(const SceneObject& from, const SceneObject& to) {
    // Reads right to left: out of `from` into draw space, then back through the inverse of `to`.
    return PlacementOf(to).toSpace.Inverse() * PlacementOf(from).toSpace;
}

}  // namespace

RectTransform& ScrollRect::ViewRect() {
    if (RectTransform* v = viewport_.Get()) return *v;
    RectTransform* own = GetComponent<RectTransform>();
    // A rect is added when the object has none, so callers always get a valid reference.
    return own ? *own : *GetSceneObject().AddComponent<RectTransform>();
}

bool ScrollRect::Bounds(gfx::Rect& content, gfx::Rect& view) {
    RectTransform* c = content_.Get();
    if (!c) return false;
    RectTransform& v = ViewRect();
    view = v.Rect();
    content = TransformedBounds(Between(c->GetSceneObject(), v.GetSceneObject()), c->Rect());
    return true;
}

void ScrollRect::MoveContent(Vec2 delta, bool anyAxis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    if (!horizontal_ && !anyAxis) delta.x = 0.f;
    if (!vertical_ && !anyAxis) delta.y = 0.f;
    if (delta.x == 0.f && delta.y == 0.f) return;
    // The content's anchored position lives in its parent's space.
    Vec2 local = delta;
    // The content may sit under a parent other than the viewport, with its own scale or rotation,
    // so the delta is converted first. Without a parent it is used as it is.
    if (SceneObject* parent = c->GetSceneObject().Parent())
        local = Between(ViewRect().GetSceneObject(), *parent).ApplyVector(delta);
    c->SetAnchoredPosition(c->AnchoredPosition() + local);
}

Vec2 ScrollRect::ClampOffset() {
    gfx::Rect content, view;
    if (movementType_ != MovementType::Clamped || !Bounds(content, view)) return {};
    Vec2 offset;
    // Content that fits is pinned to the left edge. Larger content is moved only when one of its
    // edges has come inside the view: with a view of 0..100 and content of -250..50, the right
    // edge is 50 short, so the offset is +50.
    if (content.w <= view.w)
        offset.x = view.x - content.x;
    else if (content.x > view.x)
        offset.x = view.x - content.x;
    else if (content.XMax() < view.XMax())
        offset.x = view.XMax() - content.XMax();
    // y points up, so the top edge is YMax, and content that fits is aligned there rather than at
    // y.
    if (content.h <= view.h)
        offset.y = view.YMax() - content.YMax();
    else if (content.YMax() < view.YMax())
        offset.y = view.YMax() - content.YMax();
    else if (content.y > view.y)
        offset.y = view.y - content.y;
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

float ScrollRect::VerticalNormalizedPosition() {
    gfx::Rect content, view;
    if (!Bounds(content, view) || content.h <= view.h) return 0.f;
    // With view.y = 0, view.h = 100, content.y = -50 and content.h = 300, this is 50 / 200 = 0.25.
    return (view.y - content.y) / (content.h - view.h);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    gfx::Rect content, view;
    if (!Bounds(content, view) || content.h <= view.h) return;
    // The inverse of the getter: 0.25 with 200 units of overflow puts content.y 50 below view.y.
    const float targetY = view.y - std::clamp(value, 0.f, 1.f) * (content.h - view.h);
    // Passing anyAxis lets code set the position even on an axis where dragging is switched off.
    MoveContent({0.f, targetY - content.y}, true);
}

float ScrollRect::HorizontalNormalizedPosition() {
    gfx::Rect content, view;
    if (!Bounds(content, view) || content.w <= view.w) return 0.f;
    return (view.x - content.x) / (content.w - view.w);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    gfx::Rect content, view;
    if (!Bounds(content, view) || content.w <= view.w) return;
    const float targetX = view.x - std::clamp(value, 0.f, 1.f) * (content.w - view.w);
    MoveContent({targetX - content.x, 0.f}, true);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    // Starting a drag stops a fling still in progress.
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform& view = ViewRect();
    Vec2 now, before;
    // Mapping both the current and the previous pointer position gives the delta in viewport units
    // whatever the canvas scale. If either cannot be mapped, the event is dropped before anything
    // changes.
    if (!view.ScreenPointToLocal(event.position, now) ||
        !view.ScreenPointToLocal(event.position - event.delta, before))
        return;
    Vec2 delta = now - before;
    MoveContent(delta);
    MoveContent(ClampOffset());
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0.f) {
        Vec2 speed{horizontal_ ? delta.x / dt : 0.f, vertical_ ? delta.y / dt : 0.f};
        // Blending smooths out uneven pointer events: at dt = 0.02 the velocity goes 20% of the
        // way to the new speed, and from 0.1 s upwards it takes it over entirely.
        velocity_ = Vec2::Lerp(velocity_, speed, std::min(1.f, dt * 10.f));
    }
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia_) velocity_ = {};
}

void ScrollRect::LateUpdate() {
    // During a drag OnDrag does the moving, so the fling and clamp here must stay out of its way.
    if (dragging_ || !content_.Get()) return;
    const float dt = Time::UnscaledDeltaTime();
    bool moved = false;
    if (inertia_ && dt > 0.f && (velocity_.x != 0.f || velocity_.y != 0.f)) {
        // Raising the rate to dt makes the decay independent of frame rate: two steps of 0.5 s
        // multiply to the same factor as one of 1 s.
        velocity_ *= std::pow(std::clamp(decelerationRate_, 0.f, 1.f), dt);
        // Exponential decay only approaches zero, so a slow fling is cut off here.
        if (velocity_.Length() < kStopSpeed) velocity_ = {};
        MoveContent(velocity_ * dt);
        moved = true;
    }
    // Checked even without a fling, so a content or viewport that changed size is also corrected.
    Vec2 back = ClampOffset();
    if (back.x != 0.f || back.y != 0.f) {
        MoveContent(back);
        // Only the axis that hit an edge stops; the other keeps flinging.
        if (back.x != 0.f) velocity_.x = 0.f;
        if (back.y != 0.f) velocity_.y = 0.f;
        moved = true;
    }
    if (moved) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Serialize(Fields& f) {
    f.Field("content", content_);
    f.Field("viewport", viewport_);
    f.Field("horizontal", horizontal_);
    f.Field("vertical", vertical_);
    f.Field("movementType", movementType_, kMovementNames);
    f.Field("inertia", inertia_);
    f.Field("decelerationRate", decelerationRate_);
}

}  // namespace eng::ui
