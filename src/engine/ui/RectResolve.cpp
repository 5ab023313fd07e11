/*
 * Turns anchors, pivot and offsets into a pivot position and a rect, using arithmetic alone. Both
 * public functions share AnchorReference, which is what keeps them inverse to each other.
 */
#include "engine/ui/RectResolve.h"

namespace eng::ui {

namespace {

// The point inside the anchor rectangle that the pivot is measured from.
Vec2 AnchorReference(const gfx::Rect& parent, const RectAnchors& a) {
    Vec2 lo{parent.x + parent.w * a.anchorMin.x, parent.y + parent.h * a.anchorMin.y};
    Vec2 hi{parent.x + parent.w * a.anchorMax.x, parent.y + parent.h * a.anchorMax.y};
    return {lo.x + (hi.x - lo.x) * a.pivot.x, lo.y + (hi.y - lo.y) * a.pivot.y};
}

}  // namespace

ResolvedRect ResolveRect(const gfx::Rect& parent, const RectAnchors& a) {
    // In a parent 400 wide, anchors 0 to 1 with sizeDelta -20 give 380. Equal anchors span 0, so
    // sizeDelta is then the size itself.
    Vec2 span{parent.w * (a.anchorMax.x - a.anchorMin.x), parent.h * (a.anchorMax.y - a.anchorMin.y)};
    Vec2 size = span + a.sizeDelta;
    ResolvedRect r;
    r.localPosition = AnchorReference(parent, a) + a.anchoredPosition;
    r.rect = {-a.pivot.x * size.x, -a.pivot.y * size.y, size.x, size.y};
    return r;
}

Vec2 AnchoredPositionFor(const gfx::Rect& parent, const RectAnchors& a, Vec2 localPosition) {
    return localPosition - AnchorReference(parent, a);
}

}  // namespace eng::ui
