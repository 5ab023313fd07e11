#pragma once
// The walkers' side of a stage template: its navigation mesh, built from the root's StageNavArea as the
// game builds it, and every point that customers and workers walk to, each of which must lie on the mesh
// and be reachable from the first of them (the first start point); and each transport worker's dish run,
// which must be short enough for the worker to hand its load over before its drop watch ends.
#include <cstdint>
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

// A transport worker's walk with a cooking station's dishes: from where it takes them at the station's
// table to the spot of the dish rack where it hands them over.
struct DishRun {
    const eng::SceneObject* pickup;
    const eng::SceneObject* drop;
    int32_t stage;
    std::string station;  // "cooking station 1012"
    std::string rack;     // "rack 20"
    float longest;        // the longest walk that leaves time for the hand-over, world units
};

// Problems go to `r` as "<file>: <message>"; a mesh that does not build is one problem and ends the check.
// A run whose ends are off the mesh or apart is left to the points' problems (both ends are points).
void CheckWalkable(const StageNavArea& area, const eng::SceneObject& root,
                   const std::vector<WalkPoint>& points, const std::vector<DishRun>& dishRuns,
                   const std::string& file, Reporter& r);

}  // namespace content
