// The level curve of food prices and sale values, in 32-bit integer steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "Game/Systems/LevelCurve.h"

namespace {

constexpr int32_t kMax = INT32_MAX;

struct CurveCase {
    const char* name;
    LevelCurve curve;  // base, per-level percent, levels per group, group percent
    int32_t level;
    int32_t expected;
};

void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelCurveAt : public testing::TestWithParam<CurveCase> {};

TEST_P(LevelCurveAt, GivesTheTruncatedValue) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(c.curve.At(c.level), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LevelCurveAt,
    testing::Values(
        // Level 1 of a curve with groups of more than one level: the base (no completed group).
        CurveCase{"LevelOneIsTheBase", {100, 10, 10, 200}, 1, 100},
        CurveCase{"BeforeTheFirstGroup", {100, 10, 10, 200}, 9, 180},
        // The level that completes a group jumps by k / 100.
        CurveCase{"FirstGroupDoubles", {100, 10, 10, 200}, 10, 380},
        CurveCase{"TwoGroups", {100, 10, 10, 200}, 25, 1360},
        CurveCase{"FactorTruncates", {50, 25, 5, 150}, 7, 187},
        CurveCase{"GrowthTruncatesBeforeTheFactor", {50, 25, 5, 150}, 12, 561},
        // k = 1 leaves c undivided (62, not 0).
        CurveCase{"FactorOneLeavesTheValue", {30, 12, 10, 1}, 10, 62},
        // No group size: no factor ever applies.
        CurveCase{"NoGroups", {7, 15, 0, 0}, 3, 9},
        CurveCase{"NoGroupsAtAHighLevel", {7, 15, 0, 500}, 400, 7 + 7 * 399 * 15 / 100},
        // The sale-value example: base_revenue 20.
        CurveCase{"SaleValueAtOne", {20, 10, 10, 200}, 1, 20},
        CurveCase{"SaleValueAtTen", {20, 10, 10, 200}, 10, 76}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// Beyond 32 bits every step saturates instead of wrapping, and no value is negative.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, LevelCurveAt,
    testing::Values(CurveCase{"LargestBase", {kMax, 100, 10, 200}, 1, kMax},
                    // c = 2e9 + 4e9: wraps to a negative int in plain 32-bit arithmetic.
                    CurveCase{"GrowthBeyond32Bits", {2000000000, 100, 0, 0}, 3, kMax},
                    // c * k = 1e6 * 5e6: far beyond 32 bits.
                    CurveCase{"FactorBeyond32Bits", {1000000, 0, 1, 1000000}, 5, kMax},
                    // B * (L - 1) * M is beyond 64 bits too.
                    CurveCase{"ProductBeyond64Bits", {kMax, kMax, 1, kMax}, kMax, kMax},
                    CurveCase{"NegativeGrowth", {100, -500, 10, 200}, 3, 0},
                    CurveCase{"NegativeFactor", {100, 10, 10, -200}, 10, 0},
                    // A factor just short of the range stays exact: 100 * 2147483600 / 100.
                    CurveCase{"FactorAtTheEdge", {100, 0, 1, 2147483600}, 1, 2147483600}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(LevelCurveDoubled, DoublesExactlyAndSaturates) {
    // The boost doubles the truncated value: 187 * 2, not (125 * 150 * 2) / 100 = 375.
    EXPECT_EQ(LevelCurve::Doubled(LevelCurve{50, 25, 5, 150}.At(7)), 374);
    EXPECT_EQ(LevelCurve::Doubled(76), 152);
    EXPECT_EQ(LevelCurve::Doubled(0), 0);
    EXPECT_EQ(LevelCurve::Doubled(1500000000), kMax);
    EXPECT_EQ(LevelCurve::Doubled(kMax), kMax);
}

}  // namespace
