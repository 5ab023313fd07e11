#pragma once
// The synchronous build: stage polygons and boxes → Recast heightfield → eroded single-tile Detour
// navmesh. Runs on a worker thread; touches nothing shared.
#include <atomic>
#include <string>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildInput.h"

namespace eng::nav {

struct NavMeshBuildResult {
    DetourMeshPtr mesh;  // null on failure
    std::string error;   // why it failed; empty on success
};

// Stops early with the error "cancelled" once `cancel` reads true (checked between stages).
NavMeshBuildResult BuildDetourMesh(const NavBuildInput& input, const std::atomic<bool>& cancel);

}  // namespace eng::nav
