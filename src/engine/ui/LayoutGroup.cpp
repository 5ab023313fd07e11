/*
 * Computes stacked layouts as plain arithmetic, sizes in and slots out, without touching a
 * component. PreferredSize adds up what the children ask for, while Arrange fits them into a given
 * size, using ChildSize for their dimensions. Rows and columns share the same code by working on
 * axis indices: stack is the stacking direction, cross the other one.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include "engine/assets/Fields.h"

namespace eng::ui {

namespace {

// Component access by axis: 0 = x (width), 1 = y (height).
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void Padding::Serialize(Fields& f) {
    f.Field("left", left);
    f.Field("right", right);
    f.Field("top", top);
    f.Field("bottom", bottom);
}

Vec2 LayoutGroup::ChildSize(const LayoutChild& child, Vec2 available) const {
    const bool control[2] = {controlChildWidth, controlChildHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int stack = StackAxis() == Axis::Horizontal ? 0 : 1;
    Vec2 size;
    for (int axis = 0; axis < 2; ++axis) {
        float s = control[axis] ? At(child.preferred, axis) : At(child.current, axis);
        // Filling the box applies only across the stack. Along it, Arrange shares out the free
        // space, since the full length for each child would overflow.
        if (axis != stack && control[axis] && expand[axis]) s = At(available, axis);
        // The available size turns negative when the padding is larger than the rect.
        At(size, axis) = std::max(0.f, s);
    }
    return size;
}

Vec2 LayoutGroup::PreferredSize(std::span<const LayoutChild> children) const {
    const int stack = StackAxis() == Axis::Horizontal ? 0 : 1;
    const int cross = 1 - stack;
    const bool control[2] = {controlChildWidth, controlChildHeight};
    float along = 0.f, across = 0.f;
    for (const LayoutChild& c : children) {
        along += control[stack] ? At(c.preferred, stack) : At(c.current, stack);
        across = std::max(across, control[cross] ? At(c.preferred, cross) : At(c.current, cross));
    }
    // Two children of 30 and 50 with spacing 10 need 90. The empty check matters because size() -
    // 1 is unsigned and would wrap to a huge number.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vec2 size;
    At(size, stack) = along;
    At(size, cross) = across;
    return size + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void LayoutGroup::Arrange(Vec2 size, std::span<const LayoutChild> children, std::span<LayoutSlot> out) const {
    const int stack = StackAxis() == Axis::Horizontal ? 0 : 1;
    const int cross = 1 - stack;
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const Vec2 align = AlignmentFractions(childAlignment);  // x: 0 left..1 right, y: 0 top..1 bottom
    const bool expandStack = stack == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool controlStack = stack == 0 ? controlChildWidth : controlChildHeight;
    const size_t n = children.size();

    float total = 0.f;
    for (size_t i = 0; i < n; ++i) {
        out[i].size = ChildSize(children[i], inner);
        total += At(out[i].size, stack);
    }
    if (n > 0) total += spacing * static_cast<float>(n - 1);

    float extraPerSlot = 0.f;
    if (expandStack && n > 0 && At(inner, stack) > total) {
        // With 200 available, children of 40 and 60 and spacing 10 total 110, so each slot grows
        // by 45.
        extraPerSlot = (At(inner, stack) - total) / static_cast<float>(n);
        // The slack is now used up, so freeAlong becomes 0 and alignment no longer shifts the
        // block.
        total = At(inner, stack);
    }
    // Content longer than the box starts at the padding edge and runs over the far end, whatever
    // the alignment.
    const float freeAlong = std::max(0.f, At(inner, stack) - total);
    float cursor = At(Vec2{padding.left, padding.top}, stack) + freeAlong * At(align, stack);

    for (size_t i = 0; i < n; ++i) {
        LayoutSlot& slot = out[i];
        float slotLength = At(slot.size, stack) + extraPerSlot;
        float offsetInSlot = 0.f;
        // A controlled child takes the whole slot. Otherwise it keeps its size and is aligned
        // within the slot: 45 spare at fraction 0.5 moves it by 22.5.
        if (controlStack)
            At(slot.size, stack) = slotLength;
        else
            offsetInSlot = (slotLength - At(slot.size, stack)) * At(align, stack);
        At(slot.topLeft, stack) = cursor + offsetInSlot;
        // Not clamped, unlike freeAlong: a centred child of 120 in a box of 100 starts 10 before
        // the padding edge and sticks out equally on both sides.
        const float freeAcross = At(inner, cross) - At(slot.size, cross);
        At(slot.topLeft, cross) = At(Vec2{padding.left, padding.top}, cross) + freeAcross * At(align, cross);
        cursor += slotLength + spacing;
    }
}

void LayoutGroup::Serialize(Fields& f) {
    f.Field("padding", padding);
    f.Field("spacing", spacing);
    f.Field("childAlignment", childAlignment, kTextAnchorNames);
    f.Field("controlChildWidth", controlChildWidth);
    f.Field("controlChildHeight", controlChildHeight);
    f.Field("childForceExpandWidth", childForceExpandWidth);
    f.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace eng::ui
