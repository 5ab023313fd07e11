/*
 * Keeps a rect in step with its anchors, its parent's rect and the object's Transform. Refresh
 * brings the ancestors up to date first, then derives this rect, and the getters for position and
 * size call it before answering. Anchor setters go through Modify, which refreshes before and
 * after the change. A move made directly on the Transform is noticed by comparison with written_
 * and folded into the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISpace.h"

namespace eng::ui {

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    // Only the direct parent counts: below an object without a RectTransform, this one resolves as
    // a root.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

template <class F>
void RectTransform::Modify(F change) {
    Refresh();  // fold in any pending move of the Transform before the new value lands
    change();
    Refresh();
}

Vec2 RectTransform::AnchoredPosition() {
    Refresh();
    return a_.anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Modify([&] { a_.anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Modify([&] { a_.anchorMax = v; });
}
void RectTransform::SetPivot(Vec2 v) {
    Modify([&] { a_.pivot = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Modify([&] { a_.sizeDelta = v; });
}
void RectTransform::SetAnchors(const RectAnchors& anchors) {
    Modify([&] { a_ = anchors; });
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Modify([&] {
        a_.anchoredPosition = v;
        // A root reads its anchored position back from the Transform, so without this write the
        // closing Refresh would discard the new value.
        if (!ParentRect()) {
            Transform& t = GetTransform();
            t.SetLocalPosition({v, t.LocalPosition().z});
        }
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Modify([&] {
        RectTransform* parent = ParentRect();
        // Reading rect_ directly is fine because Modify has just refreshed the parent chain.
        Vec2 parentSize = parent ? Vec2{parent->rect_.w, parent->rect_.h} : Vec2{};
        // In a parent 400 wide with anchors 0.25 to 0.75, a width of 300 needs sizeDelta 300 - 200
        // = 100.
        if (axis == Axis::Horizontal)
            a_.sizeDelta.x = size - parentSize.x * (a_.anchorMax.x - a_.anchorMin.x);
        else
            a_.sizeDelta.y = size - parentSize.y * (a_.anchorMax.y - a_.anchorMin.y);
    });
}

gfx::Rect RectTransform::Rect() {
    Refresh();
    return rect_;
}

Vec2 RectTransform::Size() {
    Refresh();
    return {rect_.w, rect_.h};
}

void RectTransform::SetDrivenSize(bool on, Vec2 size) {
    driven_ = on;
    drivenSize_ = size;
    // Set at once, so rect_ holds the driven size without waiting for a Refresh. Switching off
    // leaves the old rect until the next one.
    if (on) rect_ = {-a_.pivot.x * size.x, -a_.pivot.y * size.y, size.x, size.y};
}

void RectTransform::Refresh() {
    if (RectTransform* parent = ParentRect()) {
        // Recurses up to the topmost rect on each call, so the cost grows with nesting depth.
        parent->Refresh();
        RefreshWith(parent->rect_);
    } else {
        RefreshAsRoot();
    }
}

bool RectTransform::RefreshDriven() {
    if (!driven_) return false;
    // A root screen canvas follows the screen size and scaler as they are now; a canvas that stopped
    // being one gives the rect back.
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas && canvas->Enabled())
        DriveRootCanvas(*canvas);
    else
        driven_ = false;
    // Asked again because the step above can end the driving, and the caller must then resolve
    // from the anchors.
    if (!driven_) return false;
    rect_ = {-a_.pivot.x * drivenSize_.x, -a_.pivot.y * drivenSize_.y, drivenSize_.x, drivenSize_.y};
    return true;
}

void RectTransform::RefreshAsRoot() {
    // A position written under an earlier parent must not be compared after reparenting, or the
    // difference would be taken for a move.
    hasWritten_ = false;
    // A root screen canvas places its Transform itself; its anchors and anchored position stay as they
    // were given, for when it is moved under another canvas (a screen made at the root, then parented).
    if (RefreshDriven()) return;
    a_.anchoredPosition = GetTransform().LocalPosition().xy();
    rect_ = {-a_.pivot.x * a_.sizeDelta.x, -a_.pivot.y * a_.sizeDelta.y, a_.sizeDelta.x, a_.sizeDelta.y};
}

void RectTransform::RefreshWith(const gfx::Rect& parentRect) {
    if (RefreshDriven()) return;
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    // If (10, 20) was written and the Transform now reads (15, 20), anchoredPosition.x grows by 5
    // and the move survives the resolve below.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        a_.anchoredPosition += Vec2{local.x - written_.x, local.y - written_.y};
    ResolvedRect r = ResolveRect(parentRect, a_);
    rect_ = r.rect;
    // Writes only on a real difference, and keeps z, which the anchors don't govern.
    if (local.x != r.localPosition.x || local.y != r.localPosition.y)
        t.SetLocalPosition({r.localPosition, local.z});
    // The exact float comparison above depends on storing the same value that the Transform was
    // given.
    written_ = r.localPosition;
    hasWritten_ = true;
}

gfx::Rect RectTransform::CanvasRect() {
    Refresh();
    return ui::CanvasRectOf(*this);
}

std::array<Vec2, 4> RectTransform::WorldCorners() {
    Refresh();
    return ui::WorldCornersOf(*this);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) {
    Refresh();
    return ui::ScreenPointToLocalPoint(*this, screen, local);
}

void RectTransform::Serialize(Fields& f) {
    f.Field("anchorMin", a_.anchorMin);
    f.Field("anchorMax", a_.anchorMax);
    f.Field("pivot", a_.pivot);
    f.Field("anchoredPosition", a_.anchoredPosition);
    f.Field("sizeDelta", a_.sizeDelta);
}

}  // namespace eng::ui
