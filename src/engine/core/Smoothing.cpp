#include "engine/core/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Dot(float a, float b) {
    return a * b;
}
float Dot(Vec2 a, Vec2 b) {
    return Vec2::Dot(a, b);
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Shared by the scalar and vector forms; T needs +, -, * float and Dot.
template <class T>
T SmoothDampImpl(T current, T target, T& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Padé-style approximation of exp(-x), accurate for the step sizes of a frame.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);

    const T originalTarget = target;
    T change = current - target;
    // Limit how far away the target may pull, which limits the speed to about maxSpeed.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrLength = Dot(change, change);
    if (sqrLength > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrLength));
    target = current - change;

    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    T output = target + (change + temp) * decay;

    // Never step past the real target: stop on it instead.
    if (Dot(originalTarget - current, output - originalTarget) > 0.f) {
        output = originalTarget;
        velocity = T{};
    }
    return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    return SmoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return SmoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return SmoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace eng
