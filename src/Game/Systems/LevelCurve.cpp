#include "Game/Systems/LevelCurve.h"

#include <algorithm>

#include "engine/core/Int32.h"

namespace {

// a * b for a 64-bit a and a 32-bit b, clamped to the 64-bit range (the product of three 32-bit values
// does not always fit in 64 bits).
int64_t SatMul64(int64_t a, int32_t b) {
    constexpr int64_t kMax64 = INT64_MAX;
    if (a == 0 || b == 0) return 0;
    const bool negative = (a < 0) != (b < 0);
    // |a| <= 2^62 here (a is a product of two int32), so the negation is safe.
    const int64_t absA = a < 0 ? -a : a;
    const int64_t absB = b < 0 ? -int64_t{b} : int64_t{b};
    if (absA > kMax64 / absB) return negative ? INT64_MIN : kMax64;
    return a * b;
}

}  // namespace

int32_t LevelCurve::At(int32_t level) const {
    using eng::Int32;
    // Step 1: the per-level growth.
    const int64_t product = SatMul64(int64_t{base} * (int64_t{level} - 1), perLevelPercent);
    const int32_t c = Int32::SatFromInt64(int64_t{base} + Int32::SatFromInt64(product / 100));
    // Steps 2 and 3: the completed level groups and their factor.
    const int32_t groups = Int32::DivTrunc(level, levelsPerGroup);
    const int32_t k = Int32::SatMul(groups, groupPercent);
    // Step 4: a factor of 0 or 1 leaves the price as it is.
    const int64_t result = (k == 0 || k == 1) ? int64_t{c} : int64_t{c} * k / 100;
    return Int32::SatFromInt64(std::max<int64_t>(result, 0));
}

int32_t LevelCurve::Doubled(int32_t value) {
    return eng::Int32::SatMul(std::max(value, 0), 2);
}
