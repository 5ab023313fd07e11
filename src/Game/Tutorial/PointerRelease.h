#pragma once
// PointerRelease: what the tutorial steps read of the primary pointer (the first touch; the left mouse
// button is a touch too) in this frame, straight from the input, so a highlight that blocks the UI
// does not hide it.
#include <optional>

#include "engine/core/Vec.h"

class PointerRelease {
  public:
    // The primary pointer went down this frame.
    static bool PressedThisFrame();
    // Where the primary pointer came up this frame (screen px, y up), if it did.
    static std::optional<eng::Vec2> ThisFrame();
};
