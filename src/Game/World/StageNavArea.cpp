/*
 * Converts a stage's authored walkable polygons and obstacle boxes into input for the navigation
 * build. Serialize fills the fields in local space, and BuildInput places them in the world using
 * the root's transform at the moment of the call.
 */
#include "Game/World/StageNavArea.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"

void StageNavArea::Obstacle::Serialize(eng::Fields& fields) {
    fields.Field("center", center);
    fields.Field("size", size);
    fields.Field("rotation", rotation);
}

eng::nav::NavBuildInput StageNavArea::BuildInput() const {
    const eng::Transform& root = GetTransform();
    const eng::Affine2 toWorld = root.LocalToWorld();
    const eng::Vec3 scale = root.LossyScale();
    const float rotation = root.Rotation();
    eng::nav::NavBuildInput input;
    // These two are passed on as they are; the root's scale does not affect them.
    input.agentRadius = agentRadius;
    input.cellSize = cellSize;
    input.walkable.reserve(walkable.size());
    for (const std::vector<eng::Vec2>& polygon : walkable) {
        std::vector<eng::Vec2>& placed = input.walkable.emplace_back();
        placed.reserve(polygon.size());
        for (eng::Vec2 p : polygon) placed.push_back(toWorld.Apply(p));
    }
    input.obstacles.reserve(obstacles.size());
    // Boxes stay centre, size and angle, so scale and rotation are applied separately. The
    // absolute value keeps sizes positive under a mirrored root: size (2, 1) at scale (-1.5, 2)
    // becomes (3, 2).
    for (const Obstacle& box : obstacles)
        input.obstacles.push_back({toWorld.Apply(box.center),
                                   {std::abs(box.size.x * scale.x), std::abs(box.size.y * scale.y)},
                                   box.rotation + rotation});
    return input;
}

void StageNavArea::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("walkable", walkable);
    fields.Field("obstacles", obstacles);
    fields.Field("agentRadius", agentRadius);
    fields.Field("cellSize", cellSize);
}
