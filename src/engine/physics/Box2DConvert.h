#pragma once
// Conversions between our vectors and Box2D's (both in world units). Private to the physics module.
#include <box2d/box2d.h>
#include <numbers>
#include "engine/core/Vec.h"

namespace eng::physics::detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline float DegreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.f;
}

}  // namespace eng::physics::detail
