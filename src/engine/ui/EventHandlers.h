#pragma once
// Pointer handler interfaces. A component implementing one receives that event when its object is the
// one chosen for it: the event system walks up from the topmost raycast hit to the first object with an
// enabled component implementing the interface, and calls every such component on that object.
//   down    → first IPointerDownHandler up from the hit
//   up      → the object that got the down, wherever the pointer is now
//   click   → the object that got the down (or, without one, the first IPointerClickHandler up from the
//             hit), only if the pointer comes up over that same object and no drag took the pointer away
//   drag    → first IDragHandler up from the hit at the down; begin once the pointer moved the drag
//             threshold, then drag on each move, end at the up. A child's drag handler therefore keeps a
//             parent scroll view from scrolling.
#include "engine/ui/PointerEventData.h"

namespace eng::ui {

class IPointerDownHandler {
  public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

  protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
  public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

  protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
  public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

  protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

  protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
  public:
    virtual void OnDrag(PointerEventData& event) = 0;

  protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
  public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

  protected:
    ~IEndDragHandler() = default;
};

// Keyboard focus (input fields): told when a pointer goes down on something else, or focus moves.
class IDeselectHandler {
  public:
    virtual void OnDeselect() = 0;

  protected:
    ~IDeselectHandler() = default;
};

}  // namespace eng::ui
