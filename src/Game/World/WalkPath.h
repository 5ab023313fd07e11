#pragma once
// WalkPath: what every walker of the stage (otters and customers) does the same way along a navmesh path:
// the path's corners split into waypoints, a step toward the next waypoint, and facing the way it walks.
// What happens on arrival differs per walker and stays with it.
#include <vector>

#include "engine/core/Vec.h"

namespace eng {
class Transform;
}

class WalkPath {
  public:
    // A segment is split into at most this many steps, so a tiny spacing cannot make a huge list.
    static constexpr int kMaxStepsPerSegment = 1024;

    // Appends the corners with every segment split into steps at most `spacing` apart (world units; 0 or
    // less: one step per segment): each corner, then the points up to and including the next corner,
    // which is appended again as the start of the next segment. A path of one corner appends nothing.
    static void AppendSmoothed(const std::vector<eng::Vec2>& corners, float spacing,
                               std::vector<eng::Vec2>& out);

    // `from` moved toward `to` by at most `maxStep`, landing exactly on `to` when it is not farther.
    static eng::Vec2 StepToward(eng::Vec2 from, eng::Vec2 to, float maxStep);

    // The rigs are drawn facing right; mirrored by the sign of the x scale they face left. dx > 0 faces
    // right, dx < 0 left, 0 keeps the facing.
    static void FaceTowards(eng::Transform& transform, float dx);
};
