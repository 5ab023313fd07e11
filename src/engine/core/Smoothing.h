#pragma once
// Critically damped smoothing toward a (possibly moving) target: the familiar SmoothDamp, a closed-form
// approximation of a critically damped spring that never overshoots the target.
//   current, target  value now and where it should go (world units, or whatever unit the caller uses)
//   velocity         the caller's state between calls (units per second); start it at zero
//   smoothTime       roughly the time to reach the target, seconds (clamped to >= 0.0001)
//   deltaTime        seconds since the previous call; <= 0 leaves value and velocity unchanged
//   maxSpeed         caps the speed (units per second); infinite by default
#include <limits>

#include "engine/core/Vec.h"

namespace eng {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kNoSpeedLimit);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kNoSpeedLimit);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kNoSpeedLimit);

}  // namespace eng
