#pragma once
// Vertical and horizontal layout groups: place the active children that have a RectTransform one after
// another (top to bottom, or left to right) inside the padding box. Inactive children take no space.
// Template fields (canvas units):
//     {"type": "VerticalLayoutGroup", "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0},
//      "spacing": 0, "childAlignment": "UpperLeft", "controlChildWidth": false,
//      "controlChildHeight": false, "childForceExpandWidth": false, "childForceExpandHeight": false}
// controlChild*: the group sets the child's size on that axis (along the stacking axis to the child's
// preferred size, across it to the preferred size, or the full padding box with childForceExpand*);
// otherwise the child keeps its own size. childForceExpand along the stacking axis shares the free space
// equally among the children's slots. childAlignment places the block of children, and each child across
// the stacking axis. A child's preferred size: its layout group's, else its text's measure, else its
// current size. The group writes its children's anchors (top-left), anchoredPosition and sizeDelta.
#include <span>
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
    void Serialize(Fields& fields);
};

// One child as the layout sees it.
struct LayoutChild {
    Vec2 preferred;  // canvas units
    Vec2 current;    // its size now, canvas units
};

// Where the layout puts a child: its rect's top-left corner measured from the parent rect's top-left
// (x right, y down), and its size. Canvas units.
struct LayoutSlot {
    Vec2 topLeft;
    Vec2 size;
};

class LayoutGroup : public UIComponent {
  public:
    UIRole Role() const override { return UIRole::LayoutGroup; }
    virtual Axis StackAxis() const = 0;

    Padding padding;
    float spacing = 0.f;  // canvas units between children
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // The group's preferred size for these children (padding included).
    Vec2 PreferredSize(std::span<const LayoutChild> children) const;
    // Places the children inside a rect of `size`; `out` has one slot per child.
    void Arrange(Vec2 size, std::span<const LayoutChild> children, std::span<LayoutSlot> out) const;

    void Serialize(Fields& fields) override;

  private:
    Vec2 ChildSize(const LayoutChild& child, Vec2 available) const;
};

class VerticalLayoutGroup final : public LayoutGroup {
  public:
    Axis StackAxis() const override { return Axis::Vertical; }
};

class HorizontalLayoutGroup final : public LayoutGroup {
  public:
    Axis StackAxis() const override { return Axis::Horizontal; }
};

}  // namespace eng::ui
