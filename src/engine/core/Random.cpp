#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

Random::Random() {
    std::random_device device;
    Seed((static_cast<uint64_t>(device()) << 32) ^ device());
}

Random& Random::Global() {
    static Random global;
    return global;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    // Reject the low values that would make some results one draw more likely than others.
    const uint64_t threshold = (0 - span) % span;
    uint64_t draw = engine_();
    while (draw < threshold) draw = engine_();
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

float Random::Value01() {
    // 24 bits spread over [0, 1] so that both 0 and 1 can come out.
    constexpr float kSteps = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(engine_() >> 40) / kSteps;
}

float Random::Range(float min, float maxInclusive) {
    float t = Value01();
    float value = std::lerp(min, maxInclusive, t);
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

double Random::Unit01Exclusive() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

bool Random::Chance(double p) {
    return Unit01Exclusive() < p;
}

}  // namespace eng
