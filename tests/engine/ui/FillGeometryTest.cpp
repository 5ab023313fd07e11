// The visible part of a filled image, computed on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/ui/FillGeometry.h"

namespace {

using eng::Vec2;
using eng::gfx::Rect;
using eng::ui::ComputeFill;
using eng::ui::FillMethod;
using eng::ui::FillOrigin;
using eng::ui::FillShape;

constexpr Rect kRect{10.f, 20.f, 200.f, 100.f};  // deliberately not square and not at the origin

struct UvBounds {
    float u0, v0, u1, v1;
};

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float areaFraction;  // of the whole rect
    UvBounds bounds;     // of the shape's points, in uv
};

const FillCase kCases[] = {
    {"horizontal left 0", FillMethod::Horizontal, FillOrigin::Left, true, 0.f, 0.f, {}},
    {"horizontal left 0.25", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 0.25f, {0, 0, 0.25f, 1}},
    {"horizontal right 0.5", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, 0.5f, {0.5f, 0, 1, 1}},
    {"horizontal left 1", FillMethod::Horizontal, FillOrigin::Left, true, 1.f, 1.f, {0, 0, 1, 1}},
    {"vertical bottom 0", FillMethod::Vertical, FillOrigin::Bottom, true, 0.f, 0.f, {}},
    {"vertical bottom 0.25", FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f, 0.25f, {0, 0, 1, 0.25f}},
    {"vertical top 0.5", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {0, 0.5f, 1, 1}},
    {"vertical top 1", FillMethod::Vertical, FillOrigin::Top, true, 1.f, 1.f, {0, 0, 1, 1}},
    {"radial top cw 0", FillMethod::Radial360, FillOrigin::Top, true, 0.f, 0.f, {}},
    // From 12 o'clock clockwise: the top-right quadrant, then the right half.
    {"radial top cw 0.25", FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 0.25f, {0.5f, 0.5f, 1, 1}},
    {"radial top cw 0.5", FillMethod::Radial360, FillOrigin::Top, true, 0.5f, 0.5f, {0.5f, 0, 1, 1}},
    // From 6 o'clock counter-clockwise: the bottom-right quadrant, then the right half.
    {"radial bottom ccw 0.25",
     FillMethod::Radial360,
     FillOrigin::Bottom,
     false,
     0.25f,
     0.25f,
     {0.5f, 0, 1, 0.5f}},
    {"radial bottom ccw 0.5", FillMethod::Radial360, FillOrigin::Bottom, false, 0.5f, 0.5f, {0.5f, 0, 1, 1}},
    // From 9 o'clock clockwise: the top-left quadrant.
    {"radial left cw 0.25", FillMethod::Radial360, FillOrigin::Left, true, 0.25f, 0.25f, {0, 0.5f, 0.5f, 1}},
    {"radial right cw 1", FillMethod::Radial360, FillOrigin::Right, true, 1.f, 1.f, {0, 0, 1, 1}},
    {"radial top cw 0.125", FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f, {0.5f, 0.5f, 1, 1}},
};

TEST(FillGeometry, AreaBoundsAndUvFollowTheFill) {
    const float area = kRect.w * kRect.h;
    for (const FillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FillShape s = ComputeFill(kRect, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(s.Area(), c.areaFraction * area, area * 1e-4f);
        if (c.areaFraction == 0.f) {
            EXPECT_EQ(s.kind, FillShape::Kind::Empty);
            EXPECT_EQ(s.count, 0);
            continue;
        }
        EXPECT_EQ(s.kind, FillShape::Kind::Quads);
        EXPECT_EQ(s.count % 4, 0);
        UvBounds b{1, 1, 0, 0};
        for (int i = 0; i < s.count; ++i) {
            const auto& p = s.points[static_cast<size_t>(i)];
            // Every point's uv is where it sits across the rect.
            EXPECT_NEAR(p.uv.x, (p.position.x - kRect.x) / kRect.w, 1e-5f);
            EXPECT_NEAR(p.uv.y, (p.position.y - kRect.y) / kRect.h, 1e-5f);
            b = {std::min(b.u0, p.uv.x), std::min(b.v0, p.uv.y), std::max(b.u1, p.uv.x),
                 std::max(b.v1, p.uv.y)};
        }
        EXPECT_NEAR(b.u0, c.bounds.u0, 1e-5f);
        EXPECT_NEAR(b.v0, c.bounds.v0, 1e-5f);
        EXPECT_NEAR(b.u1, c.bounds.u1, 1e-5f);
        EXPECT_NEAR(b.v1, c.bounds.v1, 1e-5f);
    }
}

TEST(FillGeometry, RadialQuarterRunsCentreTopCornerRight) {
    FillShape s = ComputeFill(kRect, FillMethod::Radial360, FillOrigin::Top, 0.25f, true);
    const Vec2 expected[] = {{0.5f, 0.5f}, {0.5f, 1.f}, {1.f, 1.f}, {1.f, 0.5f}};
    ASSERT_EQ(s.count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.points[static_cast<size_t>(i)].uv.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(s.points[static_cast<size_t>(i)].uv.y, expected[i].y, 1e-5f) << i;
    }
}

TEST(FillGeometry, AFullRadialIsTheWholeRectangle) {
    FillShape s = ComputeFill(kRect, FillMethod::Radial360, FillOrigin::Bottom, 1.f, true);
    ASSERT_EQ(s.count, 4);
    EXPECT_NEAR(s.Area(), kRect.w * kRect.h, 1e-2f);
}

// The renderer copies axis-aligned quads as rectangles: each whole quarter must be one, with its corners
// exactly on the rectangle's halves; only the last, part quarter is a wedge.
TEST(FillGeometry, WholeQuartersAreAxisAlignedQuads) {
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        FillShape s = ComputeFill(kRect, FillMethod::Radial360, FillOrigin::Left, 0.6f, clockwise);
        ASSERT_EQ(s.count, 12) << "two quarters and a wedge";
        for (int q = 0; q < 2; ++q) {
            const auto* p = &s.points[static_cast<size_t>(4 * q)];
            EXPECT_EQ(p[0].uv, (Vec2{0.5f, 0.5f}));
            // Corners 1 and 3 share an axis each with the centre and the corner opposite it.
            EXPECT_TRUE((p[1].uv.x == p[0].uv.x && p[1].uv.y == p[2].uv.y && p[3].uv.x == p[2].uv.x &&
                         p[3].uv.y == p[0].uv.y) ||
                        (p[1].uv.y == p[0].uv.y && p[1].uv.x == p[2].uv.x && p[3].uv.y == p[2].uv.y &&
                         p[3].uv.x == p[0].uv.x))
                << "quarter " << q;
        }
        // From 9 o'clock the first quarter is the top-left one clockwise, the bottom-left one otherwise.
        EXPECT_EQ(s.points[2].uv, (Vec2{0.f, clockwise ? 1.f : 0.f}));
        // The wedge starts on the axis the second quarter ended on (the right, across from the start).
        EXPECT_EQ(s.points[9].uv, (Vec2{1.f, 0.5f}));
        // The wedge's share of its quarter is half the tangent of its angle (36 degrees) in normalised space.
        const float wedge = 0.5f * std::tan(0.4f * std::numbers::pi_v<float> / 2);
        EXPECT_NEAR(s.Area(), (2 + wedge) / 4 * kRect.w * kRect.h, kRect.w * kRect.h * 1e-4f);
    }
}

TEST(FillGeometry, AmountIsClampedAndEmptyRectsDrawNothing) {
    EXPECT_NEAR(ComputeFill(kRect, FillMethod::Horizontal, FillOrigin::Left, 2.f, true).Area(),
                kRect.w * kRect.h, 1e-2f);
    EXPECT_EQ(ComputeFill(kRect, FillMethod::Vertical, FillOrigin::Bottom, -1.f, true).count, 0);
    EXPECT_EQ(ComputeFill(Rect{0, 0, 0, 50}, FillMethod::Radial360, FillOrigin::Top, 0.5f, true).count, 0);
}

}  // namespace
