#pragma once
// A radial fill's visible part as quads, so that the renderer can copy most of it as rectangles: from an
// axis start, every whole quarter turn covers one quarter of the rectangle, an axis-aligned quad; only
// the quarter the fill ends in is a wedge. Pure geometry in fractions of the rectangle. Internal to the
// engine's fills (sprites and UI images).
#include <array>
#include "engine/core/Vec.h"

namespace eng::gfx {

// Corners in fractions of the rectangle (x right, y up, 0..1), drawn as triangles (0, 1, 2) and (0, 2, 3).
using FillQuad = std::array<Vec2, 4>;
using RadialQuads = std::array<FillQuad, 4>;

// The quads of a fill of `amount` (clamped to 0..1) of a turn from `startAxis` (0 bottom, 1 right, 2 top,
// 3 left) around the centre, clockwise or not as seen with y up. Whole quarters are (centre, axis,
// corner, next axis); the last part is (centre, axis, corner or the middle of the way, end). The sweep is
// measured in the rectangle's normalised space, so 0.25 is one quarter whatever its aspect. Returns how many
// (0..4).
int ComputeRadialQuads(int startAxis, float amount, bool clockwise, RadialQuads& out);

}  // namespace eng::gfx
