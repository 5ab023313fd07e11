#pragma once
// The anchor rule of a RectTransform, as a pure function: where an element's pivot sits and how big it
// is, given its parent's rectangle. All values in canvas units (reference pixels of the canvas).
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng::ui {

struct RectAnchors {
    Vec2 anchorMin{0.5f, 0.5f};    // fraction of the parent's rect, 0..1
    Vec2 anchorMax{0.5f, 0.5f};    // fraction of the parent's rect, 0..1
    Vec2 pivot{0.5f, 0.5f};        // fraction of the element's own rect, 0..1
    Vec2 anchoredPosition{};       // pivot offset from the anchor reference point, canvas units
    Vec2 sizeDelta{100.f, 100.f};  // size minus the anchors' span, canvas units
    constexpr bool operator==(const RectAnchors&) const = default;
};

struct ResolvedRect {
    Vec2 localPosition;  // the pivot, in the parent's local space (parent pivot = origin)
    gfx::Rect rect;      // the element's rect in its own local space (own pivot = origin)
};

// `parentRect` is the parent's rect in the parent's local space.
ResolvedRect ResolveRect(const gfx::Rect& parentRect, const RectAnchors& a);

// The anchored position that puts the pivot at `localPosition` (inverse of ResolveRect's position).
Vec2 AnchoredPositionFor(const gfx::Rect& parentRect, const RectAnchors& a, Vec2 localPosition);

}  // namespace eng::ui
