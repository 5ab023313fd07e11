#pragma once
// eng::ui::RectTransform: the rectangle of a UI element, placed by anchors inside its parent's rectangle.
// Template fields (canvas units = reference pixels, fractions 0..1):
//     {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//      "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}
//
// The element's object Transform carries the result: its local x/y is the pivot's position in the
// parent's rect space (parent pivot = origin), written whenever the rect is brought up to date. Moving
// the Transform directly (a local-move tween) is folded back into anchoredPosition, so both ways of
// placing an element agree. Rotation and scale stay the Transform's own. An element whose parent has no
// RectTransform (a world canvas, a root) takes its position from its Transform and its size from
// sizeDelta.
#include <array>
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/ui/RectResolve.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class Canvas;

enum class Axis : uint8_t { Horizontal, Vertical };

class RectTransform final : public UIComponent {
  public:
    UIRole Role() const override { return UIRole::RectTransform; }

    Vec2 AnchorMin() const { return a_.anchorMin; }
    Vec2 AnchorMax() const { return a_.anchorMax; }
    Vec2 Pivot() const { return a_.pivot; }
    Vec2 AnchoredPosition();  // canvas units
    Vec2 SizeDelta() const { return a_.sizeDelta; }
    const RectAnchors& Anchors() const { return a_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchors(const RectAnchors& anchors);
    // Changes sizeDelta so that the rect is `size` canvas units along `axis` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in the element's own local space (pivot = origin), canvas units; up to date with parents.
    gfx::Rect Rect();
    // The rect as last computed, without bringing it up to date (the layout pass).
    const gfx::Rect& CachedRect() const { return rect_; }
    Vec2 Size();
    // The rect's bounding box in canvas space: the root canvas's rect with its bottom-left at (0, 0).
    gfx::Rect CanvasRect();
    // Corners in draw space (logical screen px for screen canvases, world units for world canvases), in
    // the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners();
    // Logical screen px (y up) -> the element's local space; false when the point cannot be mapped
    // (a world canvas without a camera).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local);

    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;

    // Brings the rect up to date with its parents (walks up). The layout pass uses RefreshWith.
    void Refresh();
    void RefreshWith(const gfx::Rect& parentRect);
    // A root canvas drives its own size (screen size / scale); `on` false gives it back.
    void SetDrivenSize(bool on, Vec2 size = {});
    bool IsDriven() const { return driven_; }

    // Layout pass cache: the size layout groups ask of this element (canvas units).
    Vec2 PreferredSize() const { return preferred_; }
    void SetPreferredSize(Vec2 s) { preferred_ = s; }

    void Serialize(Fields& fields) override;

  protected:
    void Awake() override { Refresh(); }

  private:
    template <class F>
    void Modify(F change);
    void RefreshAsRoot();
    // Re-drives a root canvas's rect from the screen; false when this rect is not (or no longer) driven.
    bool RefreshDriven();

    RectAnchors a_;
    gfx::Rect rect_{-50.f, -50.f, 100.f, 100.f};
    Vec2 written_{};  // the local position this rect last gave its Transform
    bool hasWritten_ = false;
    bool driven_ = false;
    Vec2 drivenSize_{};
    Vec2 preferred_{};
};

}  // namespace eng::ui
