/*
 * Turns one simple polygon into counter-clockwise triangles by ear clipping. TriangulatePolygon
 * drops repeated points, rejects flat or self-touching outlines and orients the ring, then cuts
 * off one corner at a time until three points remain. The geometry is computed on pts, while ring
 * maps each point back to its index in the caller's polygon, so the two must be reversed and
 * erased together.
 */
#include "engine/nav/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>

namespace eng::nav {
namespace {

// Doubles: stage coordinates are small, but cross products of nearly collinear edges are not.
struct P {
    double x, y;
};

// Twice the signed area of triangle o, a, b: positive when it runs counter-clockwise, zero when
// the points are in line.
double Cross(P o, P a, P b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Touching counts: a polygon whose boundary touches itself is not simple.
bool SegmentsMeet(P a, P b, P c, P d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing has the ends of each segment strictly on opposite sides of the other; a
    // zero cross product falls through to the touching tests.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

bool IsSimple(const std::vector<P>& ring) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const P a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
        // Neighbouring edges may only share their common point: folding back is a spike.
        const double dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - b.x, dy2 = c.y - b.y;
        if (dx1 * dy2 - dy1 * dx2 == 0 && dx1 * dx2 + dy1 * dy2 < 0) return false;
        // Starts two edges on, because the next edge shares point b and would count as touching.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(a, b, ring[j], ring[(j + 1) % n])) return false;
        }
    }
    return true;
}

// The cross product is the span times the distance from the line, so the tolerance grows with the
// span squared: at a span of 10 the limit is 1e-7, a deviation of 1e-8.
bool AllOnOneLine(const std::vector<P>& pts) {
    size_t far = 0;
    double farDist = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const double d = std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y);
        if (d > farDist) farDist = d, far = i;
    }
    for (const P& p : pts)
        if (std::abs(Cross(pts[0], pts[far], p)) > 1e-9 * farDist * farDist) return false;
    return true;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so they block an ear.
bool InTriangle(P a, P b, P c, P p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::string TriangulatePolygon(std::span<const Vec2> polygon, std::vector<int>& outTriangles) {
    if (polygon.size() < 3) return "has fewer than 3 points";
    for (const Vec2& p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "has a non-finite point";

    std::vector<int> ring;  // indices into polygon, repeats removed
    ring.reserve(polygon.size());
    for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
        if (ring.empty() || !(polygon[i] == polygon[ring.back()])) ring.push_back(i);
    while (ring.size() > 1 && polygon[ring.front()] == polygon[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return "has fewer than 3 distinct points";

    std::vector<P> pts(ring.size());
    for (size_t i = 0; i < ring.size(); ++i) pts[i] = {polygon[ring[i]].x, polygon[ring[i]].y};
    double area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const P a = pts[i], b = pts[(i + 1) % pts.size()];
        // Shoelace sum: 8 for a 2 x 2 square listed counter-clockwise, -8 clockwise.
        area2 += a.x * b.y - b.x * a.y;
    }
    // Has to run before IsSimple, which would report a flat outline as touching itself because its
    // edges fold back.
    if (AllOnOneLine(pts)) return "has zero area";
    if (!IsSimple(pts)) return "crosses or touches itself";
    if (std::abs(area2) < 1e-6) return "has zero area";
    if (area2 < 0) {
        std::reverse(ring.begin(), ring.end());
        std::reverse(pts.begin(), pts.end());
    }

    // Collected locally, so a failure half-way leaves outTriangles untouched.
    std::vector<int> triangles;
    triangles.reserve((ring.size() - 2) * 3);
    while (pts.size() > 3) {
        const size_t n = pts.size();
        bool clipped = false;
        // Each pass removes at most one point, since erasing shifts the positions that n, ip and
        // in refer to.
        for (size_t i = 0; i < n && !clipped; ++i) {
            const size_t ip = (i + n - 1) % n, in = (i + 1) % n;
            const double turn = Cross(pts[ip], pts[i], pts[in]);
            if (std::abs(turn) < 1e-12) {  // a point on a straight run adds no triangle
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k)
                if (k != ip && k != i && k != in && InTriangle(pts[ip], pts[i], pts[in], pts[k]))
                    empty = false;
            if (!empty) continue;
            // For the square (0,0), (2,0), (2,2), (0,2) the first ear is {3, 0, 1}; points 1, 2, 3
            // remain and form the last triangle.
            triangles.insert(triangles.end(), {ring[ip], ring[i], ring[in]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return "could not be split into triangles";
    }
    if (Cross(pts[0], pts[1], pts[2]) > 1e-12) triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
    outTriangles.insert(outTriangles.end(), triangles.begin(), triangles.end());
    return {};
}

}  // namespace eng::nav
