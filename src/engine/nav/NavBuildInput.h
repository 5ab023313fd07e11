#pragma once
// What a navmesh is built from: the stage's walkable polygons, the boxes standing on them and the
// size of the agents that walk it. Plane coordinates: x right, y up, world units.
#include <vector>

#include "engine/core/Vec.h"

namespace eng::nav {

// A box that agents cannot enter (a rack, a counter, a wall piece).
struct NavObstacle {
    Vec2 center;                  // world units
    Vec2 size;                    // full width and height, world units, > 0 (typically 0.5..5)
    float rotationDegrees = 0.f;  // counter-clockwise, degrees
};

struct NavBuildInput {
    // Simple polygons (no self-crossing), clockwise or counter-clockwise, convex or not; their union
    // is the walkable floor. World units.
    std::vector<std::vector<Vec2>> walkable;
    std::vector<NavObstacle> obstacles;
    // Walkers keep this far from floor edges and obstacles: world units, > 0 (typically 0.3..0.5).
    float agentRadius = 0.4f;
    // Rasterisation grid: world units, > 0 (typically 0.05..0.2); smaller is finer and slower.
    float cellSize = 0.1f;
};

}  // namespace eng::nav
