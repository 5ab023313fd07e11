#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and optional 9-slice borders.
// Sprites come from atlases (SpriteAtlas.h), which rasterise their recipes once at load; a sprite is
// shared as std::shared_ptr<const Sprite>, which keeps its atlas's pixels alive.
#include <memory>
#include <string>
#include "engine/core/Vec.h"

namespace eng::gfx {

class Texture;  // pixels owned by the CPU, uploaded to the running renderer on first draw (Texture.h)

// Pixel rectangle inside a texture, top-left origin (as image files are stored).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// 9-slice borders in sprite pixels: the parts that keep their size when the sprite is stretched.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const Border&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // null only for a default-constructed sprite
    PixelRect source;                  // in the texture, pixels
    Vec2 pivot{0.5f, 0.5f};            // fraction of the sprite's size from its bottom-left, 0..1 typical
    float pixelsPerUnit = 100.f;       // sprite pixels per world unit (typical 100)
    Border border;                     // 9-slice, sprite pixels

    Vec2 PixelSize() const { return {static_cast<float>(source.w), static_cast<float>(source.h)}; }
    // Size in world units at scale 1.
    Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit; }
    bool IsSliced() const { return !border.IsZero(); }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng::gfx
