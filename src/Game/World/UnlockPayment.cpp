/*
 * Stateless rules for how the step, the tick interval and the paid amount develop.
 */
#include "Game/World/UnlockPayment.h"

#include <algorithm>
#include <limits>

namespace UnlockPayment {

int32_t NextStep(int32_t step) {
    const int64_t previous = std::max<int64_t>(step, 0);
    const int64_t next = previous + 5 * previous + 1;
    return static_cast<int32_t>(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
}

float NextInterval(float interval) {
    // From 0.2 the floor is reached after about five ticks; 0.11 would give 0.09 and is raised to
    // 0.1.
    return std::max(kShortestInterval, interval - kIntervalDecrease);
}

eng::BigInteger Amount(int32_t step, const eng::BigInteger& goal, const eng::BigInteger& paid,
                       const eng::BigInteger& money) {
    // Step 43, goal 100, paid 80, money 15: min(43, 20) = 20, then min(20, 15) = 15.
    eng::BigInteger amount = std::min(eng::BigInteger(step), goal - paid);
    amount = std::min(amount, money);
    return amount < 0 ? eng::BigInteger(0) : amount;
}

}  // namespace UnlockPayment
