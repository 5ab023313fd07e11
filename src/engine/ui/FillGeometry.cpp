#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::ui {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

FillPoint At(const gfx::Rect& r, float u, float v) {
    return {{r.x + u * r.w, r.y + v * r.h}, {u, v}};
}

// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the square
// [-1,1]^2, as uv 0..1.
Vec2 BorderUv(float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float m = std::max(std::abs(dx), std::abs(dy));
    return {(dx / m + 1.f) * 0.5f, (dy / m + 1.f) * 0.5f};
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.f;
        case FillOrigin::Top:
            return kTwoPi * 0.25f;
        case FillOrigin::Left:
            return kTwoPi * 0.5f;
        case FillOrigin::Bottom:
            return kTwoPi * 0.75f;
    }
    return 0.f;
}

void Push(FillShape& s, FillPoint p) {
    s.points[static_cast<size_t>(s.count++)] = p;
}

FillShape Radial(const gfx::Rect& r, FillOrigin origin, float amount, bool clockwise) {
    FillShape s;
    s.kind = FillShape::Kind::Fan;
    Push(s, At(r, 0.5f, 0.5f));
    const float dir = clockwise ? -1.f : 1.f;
    const float start = StartAngle(origin);
    const float sweep = amount * kTwoPi;
    auto pointAt = [&](float a) {
        Vec2 uv = BorderUv(a);
        return At(r, uv.x, uv.y);
    };
    Push(s, pointAt(start));
    // Every origin is an axis direction, so the corners come 45°, 135°, 225° and 315° along the sweep.
    const float quarter = kTwoPi * 0.25f;
    for (float along = quarter * 0.5f; along < sweep - 1e-6f; along += quarter)
        Push(s, pointAt(start + dir * along));
    Push(s, pointAt(start + dir * sweep));
    return s;
}

}  // namespace

float FillShape::Area() const {
    if (kind == Kind::Empty || count < 3) return 0.f;
    auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
        return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    };
    float area = 0.f;
    if (kind == Kind::Quad) {
        area = tri(points[0].position, points[1].position, points[2].position) +
               tri(points[0].position, points[2].position, points[3].position);
    } else {
        for (int i = 1; i + 1 < count; ++i)
            area += tri(points[0].position, points[i].position, points[i + 1].position);
    }
    return area;
}

FillShape ComputeFill(const gfx::Rect& rect, FillMethod method, FillOrigin origin, float amount,
                      bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    FillShape s;
    if (amount <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return s;
    if (method == FillMethod::Radial360) return Radial(rect, origin, amount, clockwise);

    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (method == FillMethod::Horizontal) {
        if (origin == FillOrigin::Right)
            u0 = 1.f - amount;
        else
            u1 = amount;
    } else {
        if (origin == FillOrigin::Top)
            v0 = 1.f - amount;
        else
            v1 = amount;
    }
    s.kind = FillShape::Kind::Quad;
    Push(s, At(rect, u0, v0));
    Push(s, At(rect, u0, v1));
    Push(s, At(rect, u1, v1));
    Push(s, At(rect, u1, v0));
    return s;
}

}  // namespace eng::ui
