/*
 * Asks the mesh for a path and overwrites whatever a failed search left with the two end points,
 * so corners never ends up empty.
 */
#include "autoplay/PathPlan.h"

#include "engine/nav/NavMesh.h"

namespace autoplay {

void PlanPath(const eng::nav::NavMesh* mesh, eng::Vec2 from, eng::Vec2 to, std::vector<eng::Vec2>& corners) {
    corners.clear();
    if (!mesh || !mesh->IsReady() || !mesh->FindPath(from, to, corners) || corners.empty()) {
        corners.assign({from, to});
        return;
    }
    if ((corners.back() - to).Length() > kSameCorner) corners.push_back(to);
}

}  // namespace autoplay
