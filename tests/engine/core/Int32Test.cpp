/*
 * Checks the 32-bit integer helpers that wrap, saturate, divide and convert. Sums, differences and
 * products are compared with a reference that computes the exact result in 64 bits and then
 * reduces it by Low32 or Clamp32, over pairs of boundary values. Division, conversions and a few
 * known overflows are compared with fixed results instead.
 */
#include "engine/core/Int32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace eng {
namespace {

constexpr int32_t kMax = Int32::kMax;
constexpr int32_t kMin = Int32::kMin;

// Independent reference: the exact result in int64, then its low 32 bits or its clamp.
int32_t Low32(int64_t exact) {
    // Example: kMax + 1 is 2147483648, whose low bits are 0x80000000. Taking 2^32 off in 64 bits
    // gives -2147483648, so no out-of-range value is ever cast to int32_t.
    uint32_t bits = static_cast<uint32_t>(exact & 0xFFFFFFFF);
    return bits >= 0x80000000u ? static_cast<int32_t>(static_cast<int64_t>(bits) - 0x100000000LL)
                               : static_cast<int32_t>(bits);
}
int32_t Clamp32(int64_t exact) {
    return static_cast<int32_t>(exact < kMin ? kMin : (exact > kMax ? kMax : exact));
}

TEST(Int32Test, WrapAndSaturateMatchExactArithmeticAcrossBoundaries) {
    // 46341 is the smallest positive value whose square, 2147488281, exceeds kMax. 65536 squared
    // is 2^32, whose low 32 bits are all zero.
    const int32_t values[] = {
        0, 1, -1, 2, -2, 46341, -46341, 65536, 1'000'000'000, -1'000'000'000, kMax, kMax - 1, kMin, kMin + 1};
    for (int32_t a : values) {
        for (int32_t b : values) {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            // The first operand is widened before the operation, so nothing overflows: the largest
            // product, kMin times kMin, is 2^62.
            const int64_t sum = int64_t{a} + b, difference = int64_t{a} - b, product = int64_t{a} * b;
            EXPECT_EQ(Int32::WrapAdd(a, b), Low32(sum));
            EXPECT_EQ(Int32::WrapSub(a, b), Low32(difference));
            EXPECT_EQ(Int32::WrapMul(a, b), Low32(product));
            EXPECT_EQ(Int32::SatAdd(a, b), Clamp32(sum));
            EXPECT_EQ(Int32::SatSub(a, b), Clamp32(difference));
            EXPECT_EQ(Int32::SatMul(a, b), Clamp32(product));
        }
    }
}

TEST(Int32Test, KnownOverflowResults) {
    // A static_assert also requires these functions to be usable in constant expressions.
    static_assert(Int32::WrapAdd(kMax, 1) == kMin);
    static_assert(Int32::SatAdd(kMax, 1) == kMax);
    // 10,000,000,000 less twice 2^32 (8,589,934,592) leaves 1,410,065,408.
    EXPECT_EQ(Int32::WrapMul(100'000, 100'000), 1'410'065'408);
    EXPECT_EQ(Int32::WrapSub(kMin, 1), kMax);
    EXPECT_EQ(Int32::WrapNeg(kMin), kMin);
    EXPECT_EQ(Int32::SatMul(kMin, -1), kMax);
}

TEST(Int32Test, DivisionTruncatesTowardZeroWithDefinedEdgeCases) {
    struct Case {
        int32_t a, b, quotient, remainder;
    };
    // The remainder takes the sign of the dividend: -7 is -3 * 2 - 1. A zero divisor yields 0 for
    // both results, and kMin / -1, whose true quotient does not fit, wraps to kMin with remainder
    // 0.
    const Case cases[] = {
        {7, 2, 3, 1},        {-7, 2, -3, -1},    {7, -2, -3, 1},       {-7, -2, 3, -1},        {5, 0, 0, 0},
        {kMin, -1, kMin, 0}, {kMin, 1, kMin, 0}, {kMax, -1, -kMax, 0}, {kMin, 2, kMin / 2, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(Int32::DivTrunc(c.a, c.b), c.quotient);
        EXPECT_EQ(Int32::RemTrunc(c.a, c.b), c.remainder);
    }
}

TEST(Int32Test, ConversionsFromWiderTypes) {
    struct WideCase {
        int64_t value;
        int32_t wrapped, saturated;
    };
    // Wrapping keeps the low 32 bits, so 2^32 + 5 becomes 5, and the smallest int64, with only its
    // top bit set, becomes 0.
    const WideCase wide[] = {
        {0, 0, 0},
        {int64_t{kMax} + 1, kMin, kMax},
        {int64_t{kMin} - 1, kMax, kMin},
        {0x1'0000'0005LL, 5, kMax},
        {-0x1'0000'0005LL, -5, kMin},
        {std::numeric_limits<int64_t>::min(), 0, kMin},
    };
    for (const WideCase& c : wide) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Int32::WrapFromInt64(c.value), c.wrapped);
        EXPECT_EQ(Int32::SatFromInt64(c.value), c.saturated);
    }

    struct DoubleCase {
        double value;
        int32_t expected;
    };
    // The fraction is cut off toward zero, so 2147483647.9 gives exactly kMax. Values beyond the
    // range and infinities clamp to the nearer end, and NaN gives 0.
    const DoubleCase doubles[] = {
        {2.9, 2},          {-2.9, -2},           {1e10, kMax},
        {-1e10, kMin},     {2147483647.9, kMax}, {-2147483648.9, kMin},
        {std::nan(""), 0}, {INFINITY, kMax},     {-INFINITY, kMin},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Int32::TruncFromDouble(c.value), c.expected);
    }
}

}  // namespace
}  // namespace eng
