#pragma once
// Four corners of a draw item that make an axis-aligned rectangle on screen with its texture laid along
// the axes: a sprite's quad, a 9-slice piece, a bar fill. Those can be copied as a rectangle, which the
// software renderer does many times faster than rasterising the two triangles. Internal to gfx.
#include "engine/core/Vec.h"

namespace eng::gfx {

struct ItemVertex;

struct AxisQuad {
    // Edges in logical px, y down: left < right, top < bottom.
    float left = 0, top = 0, right = 0, bottom = 0;
    // Texture coordinates (0..1 of the texture) at the left/right and top/bottom edges; a mirrored
    // image has uLeft > uRight or vTop > vBottom.
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
};

// Whether corners `v` (positions already in logical px, y down, as `logical`), drawn as the triangles
// (0, 1, 2) and (0, 2, 3), cover an axis-aligned rectangle of one colour whose uv varies along x and y
// only. Fills `out` when they do.
bool FindAxisQuad(const ItemVertex* v, const Vec2* logical, AxisQuad& out);

}  // namespace eng::gfx
