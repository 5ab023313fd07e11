#pragma once
// What a pointer handler is told. Positions are logical screen px (y up, origin bottom-left).
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace eng::ui {

class Graphic;

struct RaycastHit {
    Ref<Graphic> graphic;     // the graphic hit
    Ref<SceneObject> object;  // its object
    Vec2 screenPosition;      // logical screen px
    int sortRank = 0;         // the hit's canvas batch in draw order (higher is drawn later, on top)
    int depth = 0;            // draw index inside that batch (higher is on top)
};

struct PointerEventData {
    int pointerId = 0;              // touch id; the mouse is one touch
    Vec2 position;                  // now
    Vec2 delta;                     // since the last event of this pointer
    Vec2 pressPosition;             // where it went down
    RaycastHit currentRaycast;      // topmost hit under `position` (empty when none)
    RaycastHit pressRaycast;        // topmost hit when it went down
    Ref<SceneObject> pointerPress;  // the object that got the down (or the click candidate)
    Ref<SceneObject> pointerDrag;   // the object receiving drag events
    bool dragging = false;
};

}  // namespace eng::ui
