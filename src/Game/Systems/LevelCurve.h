#pragma once
// LevelCurve: the price and sale-value curve of a food level, in the game's 32-bit integer steps
// (division truncating toward zero):
//     c = base + (base * (level - 1) * perLevelPercent) / 100     (product left to right)
//     k = (level / levelsPerGroup) * groupPercent                 (0 when levelsPerGroup is 0)
//     result = c when k is 0 or 1, else (c * k) / 100
// The shipped tables keep every step inside 32 bits, where this is exactly the plain int arithmetic.
// Beyond it each step is formed in 64 bits and saturated at the 32-bit range instead of wrapping, and
// the result is never below 0, so bad table data gives a capped price, never a negative or undefined one.
#include <cstdint>

struct LevelCurve {
    int32_t base = 0;
    int32_t perLevelPercent = 0;
    int32_t levelsPerGroup = 0;
    int32_t groupPercent = 0;

    // The curve's value at `level`, in [0, INT32_MAX].
    int32_t At(int32_t level) const;

    // `value` doubled (the sale boost), saturated at INT32_MAX.
    static int32_t Doubled(int32_t value);
};
