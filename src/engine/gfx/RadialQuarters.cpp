#include "engine/gfx/RadialQuarters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::gfx {

int ComputeRadialQuads(int startAxis, float amount, bool clockwise, RadialQuads& out) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (!(amount > 0.f)) return 0;
    // Exact halves and ends, so that whole quarters are recognised as rectangles downstream.
    static constexpr Vec2 kAxis[4] = {{0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}, {0.f, 0.5f}};
    static constexpr Vec2 kCentre{0.5f, 0.5f};
    const int step = clockwise ? 3 : 1;  // bottom, right, top, left run counter-clockwise
    int axis = ((startAxis % 4) + 4) % 4;
    // A quarter all but whole is drawn whole: its wedge would have a triangle too thin to rasterise.
    const float turns = amount * 4.f + 1e-4f;
    const int whole = std::min(4, static_cast<int>(turns));
    int count = 0;
    auto cornerOf = [](Vec2 a, Vec2 b) { return Vec2{a.x + b.x - kCentre.x, a.y + b.y - kCentre.y}; };
    for (; count < whole; ++count) {
        const int next = (axis + step) % 4;
        out[static_cast<size_t>(count)] = {kCentre, kAxis[axis], cornerOf(kAxis[axis], kAxis[next]),
                                           kAxis[next]};
        axis = next;
    }
    const float part = turns - 1e-4f - static_cast<float>(whole);
    if (whole == 4 || part <= 1e-6f) return count;
    const Vec2 a = kAxis[axis], b = kAxis[(axis + step) % 4];
    // Half-extent directions of the two axes; the end lies on the border between them.
    const Vec2 da{a.x - kCentre.x, a.y - kCentre.y}, db{b.x - kCentre.x, b.y - kCentre.y};
    const float angle = part * std::numbers::pi_v<float> / 2;
    if (part <= 0.5f) {
        const float t = std::tan(angle);
        // A triangle, as a quad through the middle of its border edge: a repeated corner would make an
        // empty triangle, which the renderer cannot take for part of a rectangle or leave out.
        const Vec2 end{kCentre.x + da.x + db.x * t, kCentre.y + da.y + db.y * t};
        const Vec2 middle{kCentre.x + da.x + db.x * t / 2, kCentre.y + da.y + db.y * t / 2};
        out[static_cast<size_t>(count++)] = {kCentre, a, middle, end};
    } else {
        const float t = std::tan(std::numbers::pi_v<float> / 2 - angle);
        const Vec2 end{kCentre.x + da.x * t + db.x, kCentre.y + da.y * t + db.y};
        out[static_cast<size_t>(count++)] = {kCentre, a, cornerOf(a, b), end};
    }
    return count;
}

}  // namespace eng::gfx
