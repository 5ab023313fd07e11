#pragma once
// The visible part of a filled image: for a rectangle and a fill (method, origin, amount 0..1), the
// polygon to draw, with uv 0..1 across the sprite. Pure geometry, no scene objects.
//
// Horizontal and vertical fills give one quad (4 points, in order BL, TL, TR, BR). Radial 360 gives a
// triangle fan around the rectangle's centre: points[0] is the centre, the rest run along the border
// from the start direction to the end direction. The sweep is measured in the rectangle's own
// normalised space, so 0.25 always covers one quadrant whatever the aspect ratio.
#include <array>
#include <cstdint>
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng::ui {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: Left/Right; vertical: Bottom/Top; radial: the direction the sweep
// starts from (Bottom = 6 o'clock, Top = 12 o'clock, ...).
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

struct FillPoint {
    Vec2 position;  // same units as the input rectangle
    Vec2 uv;        // 0..1 across the rectangle (u right, v up)
};

struct FillShape {
    enum class Kind : uint8_t { Empty, Quad, Fan };
    static constexpr int kMaxPoints = 7;  // centre + start + 4 corners + end

    Kind kind = Kind::Empty;
    int count = 0;
    std::array<FillPoint, kMaxPoints> points{};

    // Area of the shape, in squared input units (tests and sanity checks).
    float Area() const;
};

// `clockwise` applies to Radial360 only (as seen on screen, y up).
FillShape ComputeFill(const gfx::Rect& rect, FillMethod method, FillOrigin origin, float amount,
                      bool clockwise);

}  // namespace eng::ui
