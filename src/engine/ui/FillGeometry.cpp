/*
 * Builds the quads for a partly filled rectangle. ComputeFill clamps the amount, returns an empty
 * shape when there is nothing to draw, and either trims one quad along an axis or hands the sweep
 * to Radial. Points are made by At from normalised coordinates, so position and uv always match.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include "engine/gfx/RadialQuarters.h"

namespace eng::ui {

namespace {

FillPoint At(const gfx::Rect& r, float u, float v) {
    return {{r.x + u * r.w, r.y + v * r.h}, {u, v}};
}

// Numbers the sides counter-clockwise from the bottom, as ComputeRadialQuads takes them.
int StartAxis(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return 0;
        case FillOrigin::Right:
            return 1;
        case FillOrigin::Top:
            return 2;
        case FillOrigin::Left:
            return 3;
    }
    return 0;
}

// Has no bounds check: callers must stay within kMaxPoints.
void Push(FillShape& s, FillPoint p) {
    s.points[static_cast<size_t>(s.count++)] = p;
}

FillShape Radial(const gfx::Rect& r, FillOrigin origin, float amount, bool clockwise) {
    FillShape s;
    s.kind = FillShape::Kind::Quads;
    // A full turn needs one quad, not four quarters.
    if (amount >= 1.f) {
        for (Vec2 f : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) Push(s, At(r, f.x, f.y));
        return s;
    }
    gfx::RadialQuads quads;
    const int count = gfx::ComputeRadialQuads(StartAxis(origin), amount, clockwise, quads);
    for (int q = 0; q < count; ++q)
        for (Vec2 f : quads[static_cast<size_t>(q)]) Push(s, At(r, f.x, f.y));
    return s;
}

}  // namespace

float FillShape::Area() const {
    if (kind == Kind::Empty || count < 3) return 0.f;
    auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
        // The absolute value makes either winding count as positive.
        return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    };
    float area = 0.f;
    for (int q = 0; q + 3 < count; q += 4) {
        const auto* p = &points[static_cast<size_t>(q)];
        area += tri(p[0].position, p[1].position, p[2].position) +
                tri(p[0].position, p[2].position, p[3].position);
    }
    return area;
}

FillShape ComputeFill(const gfx::Rect& rect, FillMethod method, FillOrigin origin, float amount,
                      bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    FillShape s;
    if (amount <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return s;
    if (method == FillMethod::Radial360) return Radial(rect, origin, amount, clockwise);

    // Trims the side opposite the origin. For x 10, width 200, amount 0.25 from Right, u0 is 0.75,
    // so the quad spans x 160 to 210. An origin of the other axis acts as Left or Bottom.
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
    s.kind = FillShape::Kind::Quads;
    Push(s, At(rect, u0, v0));
    Push(s, At(rect, u0, v1));
    Push(s, At(rect, u1, v1));
    Push(s, At(rect, u1, v0));
    return s;
}

}  // namespace eng::ui
