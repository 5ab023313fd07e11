#pragma once
// Keyframed curve (an authored graph of value over time, e.g. a shake amplitude over normalised time
// or a custom tween easing). Between keys it is a cubic Hermite spline built from the keys' tangents;
// before the first key and after the last it holds the end value. No keys evaluates to 0.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct Keyframe {
    float time = 0.f;  // curve time (seconds or normalised 0..1, as the owner defines)
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving at the key (value per unit of time)
    float outTangent = 0.f;  // slope leaving the key; an infinite tangent makes the segment a step
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);  // sorted by time here; equal times keep their order

    // Straight line through (timeStart, valueStart) and (timeEnd, valueEnd).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends, S-shaped between (smooth start and stop).
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Reads [{"t": 0, "v": 0, "in": 0, "out": 0}, ...]. "t" and "v" are required; a missing "in" or
    // "out" is 0 (flat), like a key made from just a time and a value. Keys may come in any order.
    // Unknown fields and non-finite numbers are errors. On failure returns nullopt and, when `error`
    // is given, a message naming the key.
    static std::optional<Curve> FromJson(const nlohmann::json& json, std::string* error);

    float Evaluate(float time) const;  // no allocation
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(const Keyframe& key);  // keeps the keys sorted

  private:
    std::vector<Keyframe> keys_;
};

// A curve as a template or settings field: the same JSON as Curve::FromJson.
bool FieldFromJson(const nlohmann::json& value, Curve& out, std::string* error);

}  // namespace eng
