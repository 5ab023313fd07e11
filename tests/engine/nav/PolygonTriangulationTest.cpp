/*
 * Checks TriangulatePolygon against geometry worked out separately in this test. A table of usable
 * outlines must return an empty string and append index triples behind what the output vector
 * already holds. Those triples must stay in range, turn counter-clockwise, have their centroid
 * inside the outline and add up to its area. A second table of unusable outlines must return a
 * reason and leave the vector as it was.
 */
#include "engine/nav/PolygonTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::Vec2;
using eng::nav::TriangulatePolygon;

// Shoelace sum, positive for counter-clockwise outlines: the 4 x 4 square gives 16, or -16 when
// listed clockwise. The modulo closes the ring, and a repeated point only adds a zero term.
double SignedArea(const std::vector<Vec2>& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a / 2;
}

// Half the cross product of ab and ac, so its sign gives the turn. (0,0), (4,0), (4,4) gives (4*4
// - 0*4) / 2 = 8; swapping two corners gives -8.
double TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return ((static_cast<double>(b.x) - a.x) * (c.y - a.y) - (static_cast<double>(b.y) - a.y) * (c.x - a.x)) /
           2;
}

// Even-odd test: each edge crossing the horizontal ray to the right of p flips the answer, so
// winding does not matter. Horizontal edges fail the first comparison, which also keeps the
// division away from zero.
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

std::vector<Vec2> Reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

struct ValidCase {
    const char* name;
    std::vector<Vec2> polygon;
};

TEST(PolygonTriangulationTest, SimplePolygonsSplitIntoCounterClockwiseTrianglesCoveringThem) {
    const std::vector<Vec2> lShape{{0, 0}, {20, 0}, {20, 6}, {6, 6}, {6, 20}, {0, 20}};
    const std::vector<Vec2> comb{{0, 0}, {9, 0}, {9, 5}, {7, 5}, {7, 1}, {5, 1},
                                 {5, 5}, {3, 5}, {3, 1}, {1, 1}, {1, 5}, {0, 5}};
    const std::vector<Vec2> star{{0, 3}, {2, 2}, {3, 0}, {4, 2}, {6, 3}, {4, 4}, {3, 6}, {2, 4}};
    const ValidCase cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"square counter-clockwise", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"square clockwise", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}},
        {"L counter-clockwise", lShape},
        {"L clockwise", Reversed(lShape)},
        {"comb", comb},
        {"comb clockwise", Reversed(comb)},
        {"star", star},
        {"collinear points on edges", {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}}},
        {"closing point repeated", {{0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}, {0, 0}}},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tris{7, 7, 7};  // existing content is kept
        ASSERT_EQ(TriangulatePolygon(c.polygon, tris), "");
        ASSERT_GE(tris.size(), 6u);
        ASSERT_EQ(tris.size() % 3, 0u);
        EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 3), (std::vector<int>{7, 7, 7}));
        // The seeded 7s count as one triangle, hence the -1. It is an upper bound because repeated
        // points need no triangles of their own.
        EXPECT_LE(tris.size() / 3 - 1, c.polygon.size() - 2);
        double total = 0;
        for (size_t t = 3; t < tris.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                // Must stop the test here, since the indices are used to read the polygon just
                // below.
                ASSERT_GE(tris[t + k], 0);
                ASSERT_LT(tris[t + k], static_cast<int>(c.polygon.size()));
            }
            const Vec2 a = c.polygon[tris[t]], b = c.polygon[tris[t + 1]], d = c.polygon[tris[t + 2]];
            const double area = TriangleArea(a, b, d);
            EXPECT_GT(area, 0) << "triangle " << t / 3 << " is not counter-clockwise";
            EXPECT_TRUE(Inside(c.polygon, (a + b + d) / 3.f)) << "triangle " << t / 3 << " lies outside";
            total += area;
        }
        // Gaps would lower the sum and overlaps raise it. The L must reach 20*6 + 6*14 = 204 in
        // both windings.
        EXPECT_NEAR(total, std::abs(SignedArea(c.polygon)), 1e-4);
    }
}

struct InvalidCase {
    const char* name;
    std::vector<Vec2> polygon;
    const char* reason;
};

TEST(PolygonTriangulationTest, UnusablePolygonsAreRejectedWithAReasonAndAddNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The bow-tie's signed area is also 0 (-16 and +16 cancel), yet its row expects the crossing
    // to be reported, not the area.
    const InvalidCase cases[] = {
        {"empty", {}, "fewer than 3 points"},
        {"two points", {{0, 0}, {1, 1}}, "fewer than 3 points"},
        {"a point repeated", {{0, 0}, {0, 0}, {1, 1}}, "fewer than 3 distinct points"},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "zero area"},
        {"NaN", {{0, 0}, {1, 0}, {nan, 1}}, "non-finite"},
        {"infinite", {{0, 0}, {inf, 0}, {0, 1}}, "non-finite"},
        {"bow-tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, "crosses"},
        {"figure eight through one point", {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}, "crosses"},
        {"spike folding back on an edge", {{0, 0}, {4, 0}, {4, 4}, {4, 6}, {4, 5}, {0, 4}}, "crosses"},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tris{1, 2, 3};
        const std::string why = TriangulatePolygon(c.polygon, tris);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(tris, (std::vector<int>{1, 2, 3}));
    }
}

}  // namespace
