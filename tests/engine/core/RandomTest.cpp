/*
 * Checks the random generator on three sides: the sequence is fixed by the seed, ranges keep to
 * their bounds, and the global instance shares no state with others. Seeds are constants, so the
 * statistical checks see repeatable draws, and their limits are set far from the expected values.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace eng {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingRestarts) {
    Random a(1234), b(1234), other(1235);
    std::vector<uint64_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint64_t x = a.NextUInt64();
        first.push_back(x);
        EXPECT_EQ(x, b.NextUInt64());
        // One differing draw in the hundred is enough, since two seeds may agree on a single value
        // by chance.
        differs |= x != other.NextUInt64();
    }
    EXPECT_TRUE(differs);
    a.Seed(1234);
    for (uint64_t expected : first) EXPECT_EQ(a.NextUInt64(), expected);
}

TEST(RandomTest, SequenceIsStableAcrossBuilds) {
    // Saves and replays depend on this staying the same; the 64-bit Mersenne Twister's 10000th output
    // for the default seed is fixed by the C++ standard.
    Random r(5489);
    uint64_t x = 0;
    for (int i = 0; i < 10000; ++i) x = r.NextUInt64();
    EXPECT_EQ(x, 9981545732273789042ull);
}

TEST(RandomTest, IntRangeStaysInBoundsAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 4}, {10, 13}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
    Random r(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // One slot for each allowed value, max excluded: -3..4 gives 7 slots, with -3 in slot 0
        // and 3 in slot 6. The 64-bit subtraction cannot overflow for any pair of ints.
        std::vector<int> counts(static_cast<size_t>(int64_t{c.max} - c.min), 0);
        for (int i = 0; i < 3000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<size_t>(int64_t{v} - c.min)];
        }
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 0);
    }
    // Each starts at the opposite extreme, so the first draw replaces both.
    int wideMin = INT_MAX, wideMax = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(INT_MIN, INT_MAX);
        wideMin = std::min(wideMin, v);
        wideMax = std::max(wideMax, v);
    }
    EXPECT_LT(wideMin, -1'000'000'000);
    EXPECT_GT(wideMax, 1'000'000'000);
    // An empty or reversed int range has no value to pick and yields min.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, -2), 5);
}

TEST(RandomTest, FloatRangeIsInclusiveAndBounded) {
    Random r(7);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(-1.f, 1.f);
        ASSERT_GE(v, -1.f);
        ASSERT_LE(v, 1.f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Unlike the int version, a reversed float range still gives a value between its two ends.
        float reversed = r.Range(3.f, 2.f);
        ASSERT_GE(reversed, 2.f);
        ASSERT_LE(reversed, 3.f);
        float unit = r.Value01();
        ASSERT_GE(unit, 0.f);
        ASSERT_LE(unit, 1.f);
    }
    // Each outer strip of 0.01 is 0.5% of the range, so about 100 of the 20000 draws should fall
    // there.
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ChanceFollowsProbabilityWithExactEnds) {
    Random r(99);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(r.Chance(1.0));
        ASSERT_FALSE(r.Chance(0.0));
        hits += r.Chance(0.25);
    }
    // 2500 hits are expected with a standard deviation of about 43, so the limits lie almost seven
    // deviations away.
    EXPECT_GT(hits, 2200);
    EXPECT_LT(hits, 2800);
}

TEST(RandomTest, GlobalIsSeedableAndIndependentOfInstances) {
    Random::Global().Seed(11);
    uint64_t first = Random::Global().NextUInt64();
    Random local(11);
    EXPECT_EQ(local.NextUInt64(), first);
    Random::Global().Seed(11);
    Random unrelated(3);
    // Drawing from another instance between the seeding and the draw must not move the global
    // sequence on.
    unrelated.NextUInt64();
    EXPECT_EQ(Random::Global().NextUInt64(), first);
}

}  // namespace
}  // namespace eng
