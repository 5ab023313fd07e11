#pragma once
// The visible part of a filled image: for a rectangle and a fill (method, origin, amount 0..1), the
// polygon to draw, with uv 0..1 across the sprite. Pure geometry, no scene objects.
//
// The shape is quads of four points each, drawn as triangles (0, 1, 2) and (0, 2, 3). Horizontal and
// vertical fills, and a full radial one, give one quad (BL, TL, TR, BR). A part radial 360 gives one quad
// per whole quarter turn, each an axis-aligned quarter of the rectangle (centre, axis, corner, next
// axis), then the wedge it ends in (centre, axis, corner or a point on the way, end). The sweep is measured
// in the rectangle's own normalised space, so 0.25 always covers one quadrant whatever the aspect ratio.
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
    enum class Kind : uint8_t { Empty, Quads };
    static constexpr int kMaxPoints = 16;  // four quarters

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
