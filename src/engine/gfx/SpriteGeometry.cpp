/*
 * Turns a sprite into textured quads by mapping its pixel rectangle to texture coordinates and
 * appending vertices and indices to the last item of a DrawList. UvOf and PivotRect yield the
 * coordinates and rectangle that the plain and filled quads take, while the 9-slice works out its
 * own coordinates from the sprite. Each quad gets four vertices of its own, numbered from the
 * item's vertex count as read just before they are added. An item must therefore have been begun
 * already, since Items().back() is undefined on an empty list.
 */
#include "engine/gfx/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "engine/gfx/RadialQuarters.h"
#include "engine/gfx/Texture.h"

namespace eng::gfx {

SpriteUv UvOf(const Sprite& sprite, bool flipX, bool flipY) {
    SpriteUv uv;
    // Without a texture of real size the default 0..1 coordinates stay, which also keeps the
    // divisions from hitting zero. In a texture 512 px wide, a source at x 64 that is 128 px wide
    // gives u0 = 0.125 and u1 = 0.375.
    if (sprite.texture && sprite.texture->Width() > 0 && sprite.texture->Height() > 0) {
        float w = static_cast<float>(sprite.texture->Width()),
              h = static_cast<float>(sprite.texture->Height());
        uv.u0 = sprite.source.x / w;
        uv.u1 = (sprite.source.x + sprite.source.w) / w;
        uv.vTop = sprite.source.y / h;
        uv.vBottom = (sprite.source.y + sprite.source.h) / h;
    }
    // Swapping coordinates instead of moving vertices mirrors the picture but leaves the rectangle
    // and the vertex order as they were.
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.vBottom, uv.vTop);
    return uv;
}

// A pivot of (0.5, 0) and a size of (2, 3) give x = -1, y = 0: centred sideways, standing on the
// origin.
Rect PivotRect(const Sprite& sprite, Vec2 size) {
    return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

namespace {

// One vertex at fraction (fx, fy) of `local`.
void AddAt(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color, float fx,
           float fy) {
    list.AddVertex(m.Apply({local.x + local.w * fx, local.y + local.h * fy}), uv.At(fx, fy), color);
}

}  // namespace

void AddQuad(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color) {
    uint32_t first = list.Items().back().vertexCount;
    AddAt(list, m, local, uv, color, 0, 0);
    AddAt(list, m, local, uv, color, 1, 0);
    AddAt(list, m, local, uv, color, 1, 1);
    AddAt(list, m, local, uv, color, 0, 1);
    list.AddQuadIndices(first);
}

void AddSliced(DrawList& list, const Affine2& m, const Rect& local, const Sprite& sprite, Color color,
               float borderScale) {
    const SpriteUv uv = UvOf(sprite);
    const Vec2 px = sprite.PixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    float left = sprite.border.left * borderScale, right = sprite.border.right * borderScale;
    float bottom = sprite.border.bottom * borderScale, top = sprite.border.top * borderScale;
    // Borders wider than the rect share what there is, keeping their proportions.
    if (left + right > local.w && left + right > 0) {
        // With left 30 and right 10 on a rect 20 wide, k is 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = local.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > local.h && bottom + top > 0) {
        float k = local.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{local.x, local.x + left, local.XMax() - right, local.XMax()};
    const std::array<float, 4> ys{local.y, local.y + bottom, local.YMax() - top, local.YMax()};
    // The texture cuts use the unscaled border, so a shrunk border still shows its whole strip of
    // the picture, only smaller.
    const std::array<float, 4> fu{0.f, sprite.border.left / px.x, 1.f - sprite.border.right / px.x, 1.f};
    const std::array<float, 4> fv{0.f, sprite.border.bottom / px.y, 1.f - sprite.border.top / px.y, 1.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Empty cells are skipped: a sprite with no border yields just the centre quad.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            uint32_t first = list.Items().back().vertexCount;
            for (auto [c, r] : {std::pair{col, row}, {col + 1, row}, {col + 1, row + 1}, {col, row + 1}})
                list.AddVertex(m.Apply({xs[c], ys[r]}), uv.At(fu[c], fv[r]), color);
            list.AddQuadIndices(first);
        }
    }
}

namespace {

// Whole quarters come out as axis-aligned quads, which the software renderer copies as rectangles.
void AddRadial(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color,
               const Fill& fill) {
    if (local.w <= 0 || local.h <= 0) return;
    RadialQuads quads;
    // AddFilled comes here only with an amount strictly between 0 and 1, so the unclamped
    // fill.amount is fine.
    const int count = ComputeRadialQuads(fill.origin, fill.amount, fill.clockwise, quads);
    for (int q = 0; q < count; ++q) {
        const uint32_t first = list.Items().back().vertexCount;
        for (Vec2 f : quads[static_cast<size_t>(q)]) AddAt(list, m, local, uv, color, f.x, f.y);
        list.AddQuadIndices(first);
    }
}

}  // namespace

void AddFilled(DrawList& list, const Affine2& m, const Rect& local, const SpriteUv& uv, Color color,
               const Fill& fill) {
    const float amount = std::clamp(fill.amount, 0.f, 1.f);
    if (amount <= 0.f) return;
    switch (fill.method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const bool horizontal = fill.method == FillMethod::Horizontal;
            const bool fromFar = fill.origin == 1;  // right / top
            // A quarter fill from the right gives f0 = 0.75 and f1 = 1, so a rect 200 wide keeps
            // its last 50. The texture range is cut by the same fractions, so the picture is
            // revealed, not squeezed.
            float f0 = fromFar ? 1.f - amount : 0.f, f1 = fromFar ? 1.f : amount;
            Rect part = local;
            SpriteUv partUv = uv;
            if (horizontal) {
                part.x = local.x + local.w * f0;
                part.w = local.w * (f1 - f0);
                partUv.u0 = uv.At(f0, 0).x;
                partUv.u1 = uv.At(f1, 0).x;
            } else {
                part.y = local.y + local.h * f0;
                part.h = local.h * (f1 - f0);
                partUv.vBottom = uv.At(0, f0).y;
                partUv.vTop = uv.At(0, f1).y;
            }
            AddQuad(list, m, part, partUv, color);
            break;
        }
        case FillMethod::Radial360:
            if (amount >= 1.f)
                AddQuad(list, m, local, uv, color);
            else
                AddRadial(list, m, local, uv, color, fill);
            break;
    }
}

}  // namespace eng::gfx
