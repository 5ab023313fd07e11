#pragma once
// UnlockPayment: the arithmetic of paying for a facility at its unlock spot. Each tick pays a step six
// times the previous one plus 1 (1, 7, 43, 259, ...), ticks come faster down to every 0.1 s, and no
// tick pays more than is still owed or more than the player has.
#include <cstdint>

#include "engine/core/BigInteger.h"

namespace UnlockPayment {

inline constexpr float kFirstInterval = 0.2f;
inline constexpr float kShortestInterval = 0.1f;
inline constexpr float kIntervalDecrease = 0.02f;

// The step after `step`: step + 5 × step + 1, computed in 64 bits and held at the largest signed 32-bit
// value once it gets there (the thirteenth step from 0). A negative step counts as 0, so a step is never
// negative.
int32_t NextStep(int32_t step);

// The interval after `interval`: 0.02 s shorter, never below 0.1 s.
float NextInterval(float interval);

// What one tick pays: the smallest of the step, what is still owed and the player's money; 0 when
// nothing is owed or there is no money, never negative.
eng::BigInteger Amount(int32_t step, const eng::BigInteger& goal, const eng::BigInteger& paid,
                       const eng::BigInteger& money);

}  // namespace UnlockPayment
