// The unlock spot's payment arithmetic: the growing steps, the shrinking interval and what one tick pays.
#include "Game/World/UnlockPayment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Ticks 1..14 from a fresh step: six times the previous plus 1, held at the 32-bit maximum from the
// thirteenth tick on (6 × 435356467 + 1 would not fit).
TEST(UnlockPayment, StepsGrowSixfoldAndHoldAtTheLargest32BitValue) {
    constexpr std::array<int32_t, 14> expected{1,      7,       43,       259,      1555,      9331, 55987,
                                               335923, 2015539, 12093235, 72559411, 435356467, kMax, kMax};
    int32_t step = 0;
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        step = UnlockPayment::NextStep(step);
        EXPECT_EQ(step, expected[tick]) << "tick " << tick + 1;
    }
}

TEST(UnlockPayment, StepIsNeverNegative) {
    EXPECT_EQ(UnlockPayment::NextStep(-5), 1);
    EXPECT_EQ(UnlockPayment::NextStep(std::numeric_limits<int32_t>::min()), 1);
    EXPECT_EQ(UnlockPayment::NextStep(kMax), kMax);
    EXPECT_EQ(UnlockPayment::NextStep(kMax / 6), kMax);  // 6 × 357913941 + 1 overflows 32 bits
}

TEST(UnlockPayment, IntervalShrinksTo0_1Seconds) {
    constexpr std::array<float, 7> expected{0.18f, 0.16f, 0.14f, 0.12f, 0.1f, 0.1f, 0.1f};
    float interval = UnlockPayment::kFirstInterval;
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        interval = UnlockPayment::NextInterval(interval);
        EXPECT_NEAR(interval, expected[tick], 1e-5f) << "tick " << tick + 1;
    }
}

struct AmountCase {
    int32_t step;
    int64_t goal, paid, money, expected;
};

TEST(UnlockPayment, AmountIsTheSmallestOfStepRestAndMoney) {
    constexpr std::array<AmountCase, 7> cases{{
        {43, 100, 8, 1000, 43},    // the step
        {259, 100, 51, 1000, 49},  // the rest of the cost
        {43, 100, 8, 22, 22},      // what the player has
        {7, 100, 8, 0, 0},         // no money: nothing
        {7, 100, 100, 50, 0},      // paid in full: nothing
        {7, 100, 120, 50, 0},      // overpaid record: never a negative charge
        {kMax, 5'000'000'000, 0, 4'000'000'000, kMax},
    }};
    for (const AmountCase& c : cases)
        EXPECT_EQ(UnlockPayment::Amount(c.step, eng::BigInteger(c.goal), eng::BigInteger(c.paid),
                                        eng::BigInteger(c.money)),
                  eng::BigInteger(c.expected))
            << "step " << c.step << " goal " << c.goal << " paid " << c.paid << " money " << c.money;
}

}  // namespace
