#pragma once
// A collider's shape in its body's space, after the object's scale is applied. Keeps Box2D types out
// of the component headers.
#include "engine/core/Vec.h"

namespace eng::physics {

struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;       // world units from the object's origin (body space)
    Vec2 halfExtents;  // world units; boxes only
    float radius = 0;  // world units; circles only
};

}  // namespace eng::physics
