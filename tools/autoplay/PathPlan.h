#pragma once
// The corners a walk follows from `from` to `to`: the navmesh's path when it has one (start, turns,
// end), else the straight line. When the mesh ends short of `to` (a target inside a solid body, such as
// a rack or the counter), `to` follows as the last corner: the walker then pushes against the body.
#include <vector>

#include "engine/core/Vec.h"

namespace eng::nav {
class NavMesh;
}

namespace autoplay {

// Corners closer than this to the target count as the target, world units.
inline constexpr float kSameCorner = 0.05f;

void PlanPath(const eng::nav::NavMesh* mesh, eng::Vec2 from, eng::Vec2 to, std::vector<eng::Vec2>& corners);

}  // namespace autoplay
