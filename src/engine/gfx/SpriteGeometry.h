#pragma once
// Geometry of sprite draws (plain, flipped, 9-slice, filled) written into a DrawList item that the caller
// has begun. Local rectangles are in the units of `toSpace`, y up.
#include "engine/core/Transform.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"

namespace eng::gfx {

// Texture coordinates of a sprite's corners: (u0, vBottom) at its bottom-left, (u1, vTop) at its top-right.
struct SpriteUv {
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    // uv at fraction (fx, fy) of the sprite, both 0..1 from the bottom-left.
    Vec2 At(float fx, float fy) const { return {u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy}; }
};

SpriteUv UvOf(const Sprite& sprite, bool flipX = false, bool flipY = false);

// The sprite's local rectangle for `size`, placed so that its pivot is at the origin.
Rect PivotRect(const Sprite& sprite, Vec2 size);

void AddQuad(DrawList& list, const Affine2& toSpace, const Rect& local, const SpriteUv& uv, Color color);
void AddSliced(DrawList& list, const Affine2& toSpace, const Rect& local, const Sprite& sprite, Color color,
               float borderScale);
void AddFilled(DrawList& list, const Affine2& toSpace, const Rect& local, const SpriteUv& uv, Color color,
               const Fill& fill);

}  // namespace eng::gfx
