#pragma once
// NavMesh internals shared by its lifecycle (NavMesh.cpp) and its queries (NavMeshQueries.cpp).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavMesh.h"

namespace eng::nav {

// A built mesh with its query object, handed from the worker to the frame thread in one piece.
struct LoadedNavMesh {
    DetourMeshPtr mesh;
    DetourQueryPtr query;
    float bmin[3] = {};
    float bmax[3] = {};
};

// One StartRebuild. The worker writes `loaded`/`error`, then sets `finished`; the frame thread reads
// them only after seeing `finished`.
struct NavBuildJob {
    std::shared_ptr<NavBuildOp> op;
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::unique_ptr<LoadedNavMesh> loaded;
    std::string error;
    std::thread worker;
};

inline constexpr int kMaxPathPolys = 512;
inline constexpr int kMaxCorners = 128;
inline constexpr int kMaxSearchNodes = 4096;

struct NavMesh::State {
    std::unique_ptr<LoadedNavMesh> loaded;  // null while none is ready
    std::unique_ptr<NavBuildJob> pending;
    std::vector<std::unique_ptr<NavBuildJob>> superseded;  // still running; joined once finished

    // Query scratch, reused by every query (frame thread only).
    dtQueryFilter filter;
    std::array<dtPolyRef, kMaxPathPolys> pathPolys{};
    std::array<float, kMaxCorners * 3> cornerPoints{};
};

}  // namespace eng::nav
