#pragma once
// The walkers' side of a stage template: its navigation mesh, built from the root's StageNavArea as the
// game builds it, and every point that customers and workers walk to, each of which must lie on the mesh
// and be reachable from the first of them (the first start point).
#include <string>
#include <vector>
#include "validate-content/Reporter.h"

class StageNavArea;
namespace eng {
class SceneObject;
}

namespace content {

struct WalkPoint {
    const eng::SceneObject* object;
    std::string what;  // which field names it ("rack 1's ConsumerWaitTr[0]")
};

// Problems go to `r` as "<file>: <message>"; a mesh that does not build is one problem and ends the check.
void CheckWalkable(const StageNavArea& area, const eng::SceneObject& root,
                   const std::vector<WalkPoint>& points, const std::string& file, Reporter& r);

}  // namespace content
