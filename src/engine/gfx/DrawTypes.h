#pragma once
// Plain values shared by every draw call: rectangles, draw spaces, sort keys, vertices.
//
// Coordinate spaces (both y up):
//   Space::World   world units, mapped to the screen by the main camera (eng::gfx::Camera, tag "MainCamera").
//   Space::Screen  logical screen pixels of the reference view, origin at its bottom-left corner,
//                  (0,0)..(1080,1920) by default; the window letterboxes this view.
#include <cstdint>
#include "engine/core/Vec.h"

namespace eng::gfx {

enum class Space : uint8_t { World, Screen };

// Axis-aligned rectangle; (x, y) is the minimum (bottom-left) corner. Units are those of its space.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float XMax() const { return x + w; }
    constexpr float YMax() const { return y + h; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
    // Overlap of two rectangles; zero size when they do not overlap.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
        float x1 = a.XMax() < b.XMax() ? a.XMax() : b.XMax(), y1 = a.YMax() < b.YMax() ? a.YMax() : b.YMax();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0.f, y1 > y0 ? y1 - y0 : 0.f};
    }
};

// Where an item sits in the frame's draw order. The renderer draws every World item first, then every
// Screen item (screen space is an overlay); inside each space items are ordered by
//   1. layer  ascending  (sorting layer index, eng::Layers::SortingLayerIndex; 0 = "Default")
//   2. order  ascending  (order in layer, any int, typically -100..100)
//   3. y      descending (sort height in world units: a lower y is drawn later, i.e. in front)
//   4. submission order (earlier first) — so items with equal y (pass 0, as UI does) keep the
//      order they were submitted in.
struct SortKey {
    int layer = 0;
    int order = 0;
    float y = 0.f;
};

// Premultiplication is not used: colours are straight alpha, 0..1.
// A vertex of SubmitTriangles: position in the item's space, uv 0..1 across the sprite's source rect
// (u to the right, v up: (0,0) is the sprite's bottom-left), colour multiplied with the texture.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White();
};

// Horizontal and vertical text alignment inside its box.
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

}  // namespace eng::gfx
