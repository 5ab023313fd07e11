/*
 * Turns a tween's linear progress into eased progress with one closed formula per curve, keeping
 * no state between calls. Progress at or beyond either end is answered before a curve is chosen,
 * so the formulas run only strictly between 0 and 1. The in-out curves split at 0.5, where their
 * halves meet at the value 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng::tween {
namespace {

constexpr float kBackOvershoot = 1.70158f;  // about 10% overshoot
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// The sine below is fed 10t, so a cycle of 3 units spans 0.3 of the progress; the in-out variant
// feeds 20t and repeats every 4.5 units, or 0.225.
constexpr float kElasticPeriod = 2.f * std::numbers::pi_v<float> / 3.f;
constexpr float kElasticInOutPeriod = 2.f * std::numbers::pi_v<float> / 4.5f;

// Parabolic arcs that meet at the value 1. As n equals d squared, the first reaches 1 at t = 1/d
// (about 0.364); the second dips to 0.75 at 1.5/d and is back at 0.75 + 0.25 = 1 at 2/d. Changing
// n or d alone opens jumps between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// The first test is negated so that NaN also yields 0.
float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::InBack:
            // Negative until t passes about 0.63 (1.70158 / 2.70158), which gives the pull back
            // before the move.
            return (kBackOvershoot + 1.f) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBackOvershoot + 1.f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackInOutOvershoot;
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((s + 1.f) * u - s) / 2.f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            // Near t = 0 this gives about -0.0005 rather than 0, which is why the end tests above
            // must come first.
            return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElasticPeriod) + 1.f;
        case Ease::InOutElastic:
            if (t < 0.5f)
                return -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutPeriod)) /
                       2.f;
            return std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutPeriod) / 2.f +
                   1.f;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::OutBounce:
            return "OutBounce";
    }
    return "?";
}

}  // namespace eng::tween
