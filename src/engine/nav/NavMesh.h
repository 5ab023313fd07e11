#pragma once
// The stage's navigation mesh: rebuilt asynchronously from NavBuildInput, queried on the frame thread.
// Plane coordinates: x right, y up, world units.
//
// StartRebuild drops the current mesh at once and builds the new one on a worker thread; Poll (once
// per frame) adopts it and completes the returned op; on a virtual clock the first Poll waits for the
// worker, so that runs stay deterministic. Until then every query fails. A newer
// StartRebuild supersedes a pending one, whose op then fails with "superseded". Frame thread only:
// the queries share scratch buffers.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavBuildOp.h"

namespace eng::nav {

class NavMesh {
  public:
    // A path's start is looked for in a square of this half size around it: world units.
    static constexpr float kStartSearchExtent = 1.f;

    NavMesh();
    ~NavMesh();  // cancels a pending build (its op fails with "cancelled") and joins the worker
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    std::shared_ptr<NavBuildOp> StartRebuild(NavBuildInput input);
    // Frame loop, once per frame: adopts a finished build and completes its op. Bad input completes
    // the op as failed and logs an error.
    void Poll();

    bool IsReady() const;
    // corners = start (snapped onto the mesh), string-pulled turns, end. When the target cannot be
    // reached (another island, inside an obstacle, off the mesh) the path ends at the nearest reachable
    // point and still counts. Fails, leaving corners empty, when no mesh is ready or the start is
    // farther than kStartSearchExtent from the mesh. Allocates only if corners lacks capacity.
    bool FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& corners) const;
    // True when the mesh comes within maxDistance (world units) of p.
    bool IsOnMesh(Vec2 p, float maxDistance = 0.1f) const;
    // The mesh point closest to p on the polygons reaching into the box p ± extents (half sizes,
    // world units); none when no polygon does.
    std::optional<Vec2> NearestPoint(Vec2 p, Vec2 extents) const;
    // Every walkable triangle, counter-clockwise, for debug drawing. Nothing while not ready.
    void ForEachTriangle(const std::function<void(Vec2, Vec2, Vec2)>& visit) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng::nav
