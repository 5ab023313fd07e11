#include "engine/nav/NavMesh.h"

// Frame-thread queries over the adopted mesh. Plane (x, y) ↔ Detour ground (x, 0, y).

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMeshState.h"

namespace eng::nav {
namespace {

// The floor is flat at 0; any vertical half extent above the build's slab finds it.
constexpr float kVerticalExtent = 2.f;
// Beyond this distance from the mesh (world units) a point is treated as if it stood at it.
constexpr float kFarLimit = 1e4f;

struct Point3 {
    float v[3];
};
Point3 ToDetour(Vec2 p) {
    return {{p.x, 0.f, p.y}};
}
Vec2 ToPlane(const float* v) {
    return {v[0], v[2]};
}

// Keeps the polygon point closest to p in the plane.
class ClosestToPoint final : public dtPolyQuery {
  public:
    ClosestToPoint(const dtNavMeshQuery& query, const float* p) : query_(query), p_(p) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], p_, closest, &over))) continue;
            const float dx = closest[0] - p_[0], dz = closest[2] - p_[2];
            const float distanceSq = over ? 0.f : dx * dx + dz * dz;
            if (ref == 0 || distanceSq < bestDistanceSq) {
                ref = refs[i];
                bestDistanceSq = distanceSq;
                dtVcopy(point, closest);
            }
        }
    }

    dtPolyRef ref = 0;
    float point[3] = {};
    float bestDistanceSq = 0.f;

  private:
    const dtNavMeshQuery& query_;
    const float* p_;
};

// The polygon closest to p among those reaching into p ± extent; 0 when there is none. Detour visits
// every tile cell a query box covers, so the box is clipped to the mesh first: a far point or a huge
// extent must not turn into millions of empty tile lookups.
dtPolyRef Nearest(const LoadedNavMesh& m, const dtQueryFilter& filter, Vec2 p, Vec2 extent, float* nearest) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(extent.x >= 0.f) || !(extent.y >= 0.f)) return 0;
    const float minX = std::max(p.x - extent.x, m.bmin[0]), maxX = std::min(p.x + extent.x, m.bmax[0]);
    const float minY = std::max(p.y - extent.y, m.bmin[2]), maxY = std::min(p.y + extent.y, m.bmax[2]);
    if (minX > maxX || minY > maxY) return 0;
    const float center[3] = {(minX + maxX) / 2, 0.f, (minY + maxY) / 2};
    const float half[3] = {(maxX - minX) / 2, kVerticalExtent, (maxY - minY) / 2};
    // Detour measures squared distances in floats: a point kept near the mesh keeps them finite.
    const Point3 target = ToDetour({std::clamp(p.x, m.bmin[0] - kFarLimit, m.bmax[0] + kFarLimit),
                                    std::clamp(p.y, m.bmin[2] - kFarLimit, m.bmax[2] + kFarLimit)});
    ClosestToPoint closest(*m.query, target.v);
    if (dtStatusFailed(m.query->queryPolygons(center, half, &filter, &closest)) || closest.ref == 0) return 0;
    dtVcopy(nearest, closest.point);
    return closest.ref;
}

constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

}  // namespace

bool NavMesh::FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& corners) const {
    corners.clear();
    State& s = *state_;  // const query, but it writes the shared scratch buffers
    if (!s.loaded) return false;
    const LoadedNavMesh& m = *s.loaded;

    float start[3], end[3];
    const dtPolyRef startRef = Nearest(m, s.filter, from, {kStartSearchExtent, kStartSearchExtent}, start);
    if (startRef == 0) return false;
    dtPolyRef endRef = Nearest(m, s.filter, to, {kStartSearchExtent, kStartSearchExtent}, end);
    if (endRef == 0) endRef = Nearest(m, s.filter, to, {kAnyDistance, kAnyDistance}, end);
    if (endRef == 0) return false;

    int polyCount = 0;
    if (dtStatusFailed(m.query->findPath(startRef, endRef, start, end, &s.filter, s.pathPolys.data(),
                                         &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    // A partial path's last polygon is the reachable one closest to the target; the straight path
    // clamps the end onto it.
    int cornerCount = 0;
    if (dtStatusFailed(m.query->findStraightPath(start, end, s.pathPolys.data(), polyCount,
                                                 s.cornerPoints.data(), nullptr, nullptr, &cornerCount,
                                                 kMaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back(ToPlane(&s.cornerPoints[static_cast<size_t>(i) * 3]));
    return cornerCount > 0;
}

bool NavMesh::IsOnMesh(Vec2 p, float maxDistance) const {
    if (!state_->loaded || !(maxDistance >= 0.f)) return false;
    float nearest[3];
    if (Nearest(*state_->loaded, state_->filter, p, {maxDistance, maxDistance}, nearest) == 0) return false;
    const double dx = double(nearest[0]) - p.x, dy = double(nearest[2]) - p.y;  // far points overflow floats
    return std::sqrt(dx * dx + dy * dy) <= maxDistance;
}

std::optional<Vec2> NavMesh::NearestPoint(Vec2 p, Vec2 extents) const {
    if (!state_->loaded) return std::nullopt;
    float nearest[3];
    if (Nearest(*state_->loaded, state_->filter, p, extents, nearest) == 0) return std::nullopt;
    return ToPlane(nearest);
}

void NavMesh::ForEachTriangle(const std::function<void(Vec2, Vec2, Vec2)>& visit) const {
    if (!state_->loaded) return;
    const dtNavMesh& mesh = *state_->loaded->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // Detour's polygons are convex; with (x, y) → (x, 0, y) their winding reads clockwise in
            // the plane, so the fan runs backwards to come out counter-clockwise.
            auto vertex = [&](int k) { return ToPlane(&tile->verts[poly.verts[k] * 3]); };
            const Vec2 first = vertex(0);
            for (int k = 1; k + 1 < poly.vertCount; ++k) visit(first, vertex(k + 1), vertex(k));
        }
    }
}

}  // namespace eng::nav
