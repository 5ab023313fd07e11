#pragma once
// One finger (or the left mouse button) on the screen, as the game reads it in a frame.
//
// Screen positions are logical screen pixels of the reference view (1080 x 1920 by default), origin at the
// bottom-left corner, y up: the space of gfx::Space::Screen and of screen-space canvases.
#include <cstdint>
#include "engine/core/Vec.h"

namespace eng::input {

enum class TouchPhase : uint8_t {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // down, did not move this frame
    Ended,       // lifted this frame (last report of this touch)
    Cancelled,   // taken away by the system (focus lost, app sent away) this frame (last report)
};

struct Touch {
    int fingerId = 0;  // the smallest number not held by another touch: 0 for a lone finger or the mouse
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, y up
    Vec2 deltaPosition;  // screen pixels moved since the previous report (0 when Began)
};

}  // namespace eng::input
