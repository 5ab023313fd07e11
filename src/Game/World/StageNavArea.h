#pragma once
// StageNavArea: what customers and workers may walk on a stage, on the stage's root: the floor as
// polygons and the boxes standing on it (facility bodies, walls, furniture), in the root's own space,
// world units. The mode rebuilds the game scene's navigation surface from it when the stage arrives.
// Template fields: "walkable" (a list of polygons, each a list of [x, y]), "obstacles" (a list of
// {"center": [x, y], "size": [w, h], "rotation": degrees}), "agentRadius" and "cellSize" (world units).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/nav/NavBuildInput.h"

class StageNavArea : public eng::Component {
  public:
    struct Obstacle {
        eng::Vec2 center;
        eng::Vec2 size{1.f, 1.f};  // full width and height
        float rotation = 0.f;      // degrees, counter-clockwise
        void Serialize(eng::Fields& fields);
    };

    // ---- template fields ----
    std::vector<std::vector<eng::Vec2>> walkable;
    std::vector<Obstacle> obstacles;
    float agentRadius = 0.4f;  // walkers keep this far from edges and obstacles
    float cellSize = 0.1f;     // the build's grid

    // The build input in world space: the polygons and boxes carried by the root's transform (its
    // position, rotation and scale).
    eng::nav::NavBuildInput BuildInput() const;

    void Serialize(eng::Fields& fields) override;
};
