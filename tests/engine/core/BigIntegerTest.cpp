/*
 * Checks an arbitrary-precision integer where such types tend to go wrong: byte and text
 * encodings, the 32- and 64-bit limits, the signs of division results, and values far beyond the
 * range of a double. Several tests are tables whose rows run through one loop, with SCOPED_TRACE
 * naming the row that failed. Expected values are either literals or come from a second route,
 * such as parsing printed text back into a number. Division by zero is judged by its log output as
 * well as by its result.
 */
#include "engine/core/BigInteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Turns a decimal literal into a value for the tests below. A literal that does not parse is
// recorded as a failure and replaced by zero, so the calling test runs on. EXPECT is needed here
// because the fatal ASSERT macros only work in functions returning void.
BigInteger Big(std::string_view decimal) {
    auto value = BigInteger::Parse(decimal);
    EXPECT_TRUE(value.has_value()) << decimal;
    return value.value_or(BigInteger());
}

TEST(BigIntegerTest, BytesRoundTripInShortestTwosComplementForm) {
    struct Case {
        const char* decimal;
        std::vector<uint8_t> bytes;
    };
    // Bytes are little-endian and the top bit of the last byte is the sign. 200 is 0xC8, whose top
    // bit is set, so a 0x00 must follow or it would read back as -56. -128 fits in the single byte
    // 0x80, while +128 needs two bytes.
    const Case cases[] = {
        {"0", {0x00}},
        {"1", {0x01}},
        {"-1", {0xFF}},
        {"127", {0x7F}},
        {"128", {0x80, 0x00}},
        {"200", {0xC8, 0x00}},
        {"255", {0xFF, 0x00}},
        {"256", {0x00, 0x01}},
        {"-128", {0x80}},
        {"-129", {0x7F, 0xFF}},
        {"-256", {0x00, 0xFF}},
        {"10000", {0x10, 0x27}},
        {"32767", {0xFF, 0x7F}},
        {"32768", {0x00, 0x80, 0x00}},
        {"-32768", {0x00, 0x80}},
        {"-32769", {0xFF, 0x7F, 0xFF}},
        {"9223372036854775807", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"-9223372036854775808", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {"18446744073709551616", {0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        {"-18446744073709551616", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimal);
        BigInteger value = Big(c.decimal);
        EXPECT_EQ(value.ToBytes(), c.bytes);
        EXPECT_EQ(BigInteger::FromBytes(c.bytes), value);
    }
}

TEST(BigIntegerTest, FromBytesAcceptsEmptyAndNonShortestForms) {
    struct Case {
        std::vector<uint8_t> bytes;
        int64_t expected;
    };
    // Extra sign bytes must not change the value. {0x80, 0xFF} is 0xFF80 in 16 bits, which is
    // -128, the same as 0x80 alone. An empty array reads as zero, although zero itself is written
    // as one 0x00 byte.
    const Case cases[] = {
        {{}, 0},
        {{0x00, 0x00, 0x00}, 0},
        {{0xFF, 0xFF, 0xFF}, -1},
        {{0x05, 0x00, 0x00, 0x00}, 5},
        {{0x80, 0xFF}, -128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BigInteger::FromBytes(c.bytes), c.expected);
    }
}

TEST(BigIntegerTest, HugeValuesRoundTripThroughTextAndBytes) {
    // 10^400 has 401 digits, and adding 12345 leaves a long run of zeros in the middle. The
    // six-digit tail "012345" shows that those inner zeros survive the conversion to text.
    BigInteger value = BigInteger::Pow(10, 400) + 12345;
    std::string text = value.ToString();
    EXPECT_EQ(text.size(), 401u);
    EXPECT_EQ(text.substr(text.size() - 6), "012345");
    EXPECT_EQ(Big(text), value);
    EXPECT_EQ(BigInteger::FromBytes(value.ToBytes()), value);
    // Repeats both round trips with a negative number, since the sign takes a different form in
    // each: a leading '-' in text and the top bit in bytes.
    BigInteger negative = -value * 7;
    EXPECT_EQ(BigInteger::FromBytes(negative.ToBytes()), negative);
    EXPECT_EQ(Big(negative.ToString()), negative);
}

TEST(BigIntegerTest, ParseIsStrictDecimal) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: rejected
    };
    // Leading zeros are accepted and dropped, and "-0" becomes plain "0", so there is no negative
    // zero in the text. Anything besides an optional '-' and ASCII digits rejects the whole input
    // instead of stopping at the first bad character.
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"42", "42"},
        {"-42", "-42"},
        {"007", "7"},
        {"-007", "-7"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"", nullptr},
        {"-", nullptr},
        {"+5", nullptr},
        {" 5", nullptr},
        {"5 ", nullptr},
        {"--5", nullptr},
        {"5-", nullptr},
        {"1e5", nullptr},
        {"1.0", nullptr},
        {"0x10", nullptr},
        {"12,345", nullptr},
        {"１２", nullptr},  // full-width digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = BigInteger::Parse(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->ToString(), c.expected);
        }
    }
    // The length passed counts, not a terminator: "12" out of "123".
    EXPECT_EQ(BigInteger::Parse(std::string_view("123", 2)), BigInteger(12));
}

TEST(BigIntegerTest, CheckedIntConversionsRespectBoundaries) {
    struct Case {
        BigInteger value;
        std::optional<int32_t> int32;
        std::optional<int64_t> int64;
    };
    // Each limit is tested together with its neighbour one step outside. The step is taken after
    // the conversion to BigInteger, because INT64_MAX + 1 in plain int64_t arithmetic would
    // overflow.
    const Case cases[] = {
        {BigInteger(INT32_MAX), INT32_MAX, INT32_MAX},
        {BigInteger(INT32_MIN), INT32_MIN, INT32_MIN},
        {BigInteger(INT32_MAX) + 1, std::nullopt, int64_t{INT32_MAX} + 1},
        {BigInteger(INT32_MIN) - 1, std::nullopt, int64_t{INT32_MIN} - 1},
        {BigInteger(INT64_MAX), std::nullopt, INT64_MAX},
        {BigInteger(INT64_MIN), std::nullopt, INT64_MIN},
        {BigInteger(INT64_MAX) + 1, std::nullopt, std::nullopt},
        {BigInteger(INT64_MIN) - 1, std::nullopt, std::nullopt},
        {BigInteger(UINT64_MAX), std::nullopt, std::nullopt},
        {BigInteger(0), 0, 0},
        {BigInteger(-5), -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.ToInt32(), c.int32);
        EXPECT_EQ(c.value.ToInt64(), c.int64);
    }
    // Guards the unsigned conversion: read as a signed 64-bit number, the same bits would print as
    // -1.
    EXPECT_EQ(BigInteger(UINT64_MAX).ToString(), "18446744073709551615");
}

TEST(BigIntegerTest, DivisionAndRemainderTruncateTowardZero) {
    struct Case {
        int64_t a, b, quotient, remainder;
    };
    // The remainder takes the sign of the dividend, so quotient * b + remainder gives back a. For
    // -7 / 2 that is -3 * 2 - 1 = -7, where rounding down would give -4 and 1 instead.
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {6, 3, 2, 0}, {0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(BigInteger(c.a) / c.b, c.quotient);
        EXPECT_EQ(BigInteger(c.a) % c.b, c.remainder);
        // The compound operator is checked separately, so it cannot drift from the plain one
        // unnoticed.
        BigInteger compound = c.a;
        compound /= c.b;
        EXPECT_EQ(compound, c.quotient);
    }
}

TEST(BigIntegerTest, DivisionByZeroYieldsZeroAndLogsAnError) {
    Log::SetStderr(false);
    // The capture has to exist before the divisions, as it counts what is logged during its life.
    // The expected count of 2 is one error for the quotient and one for the remainder.
    LogCapture capture;
    EXPECT_EQ(BigInteger(5) / 0, 0);
    EXPECT_EQ(BigInteger(5) % 0, 0);
    Log::SetStderr(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST(BigIntegerTest, ArithmeticAndComparisonsMixWithIntegers) {
    BigInteger money = 1000;
    money += 500;
    money -= 2000;
    EXPECT_EQ(money, -500);
    money *= -3;
    EXPECT_EQ(money, 1500);
    EXPECT_EQ(-money, -1500);
    // Postfix ++ yields the old value, 1500, and the next line sees the new one. The prefix --
    // below yields the value after the change.
    EXPECT_EQ(money++, 1500);
    EXPECT_EQ(money, 1501);
    EXPECT_EQ(--money, 1500);
    EXPECT_EQ(2 * money - 1, 2999);

    EXPECT_LT(money, 1501);
    EXPECT_GT(money, 1499);
    EXPECT_LE(1500, money);
    EXPECT_NE(money, 1499u);
    // Comparisons must not narrow the big operand to 64 bits. The low 64 bits of 2^70 are all
    // zero, so a narrowed value would compare as smaller than UINT64_MAX.
    EXPECT_GT(BigInteger::Pow(2, 70), UINT64_MAX);
    EXPECT_LT(-BigInteger::Pow(2, 70), INT64_MIN);
    EXPECT_GT(BigInteger(INT64_MAX) + 1, INT64_MAX);
    EXPECT_LT(Big("99999999999999999999"), Big("100000000000000000000"));
    EXPECT_EQ(Big("100000000000000000000") <=> Big("100000000000000000000"), std::strong_ordering::equal);

    EXPECT_EQ(BigInteger::Abs(-7), 7);
    EXPECT_EQ(BigInteger::Abs(7), 7);
    EXPECT_EQ(BigInteger(-4).Sign(), -1);
    EXPECT_EQ(BigInteger(4).Sign(), 1);
    EXPECT_TRUE(BigInteger().IsZero());
    EXPECT_EQ(BigInteger::Pow(-3, 3), -27);
    EXPECT_EQ(BigInteger::Pow(5, 0), 1);
    // Negative exponents give the integer part of the true result: 5^-1 is 0.2 and becomes 0,
    // while (-1)^-3 is exactly -1 and is kept.
    EXPECT_EQ(BigInteger::Pow(5, -1), 0);
    EXPECT_EQ(BigInteger::Pow(-1, -3), -1);
}

TEST(BigIntegerTest, CopyAndMoveKeepValuesIndependent) {
    BigInteger a = BigInteger::Pow(3, 100);
    BigInteger b = a;
    // Changing the copy must leave the source alone. If both shared storage, the difference below
    // would be 0 instead of 1.
    b += 1;
    EXPECT_EQ(b - a, 1);
    BigInteger c = std::move(b);
    EXPECT_EQ(c - a, 1);
    b = a;  // a moved-from value can be assigned again
    EXPECT_EQ(b, a);
}

TEST(BigIntegerTest, DoubleAndLogWorkBeyondDoubleRange) {
    EXPECT_EQ(BigInteger(0).ToDouble(), 0.0);
    EXPECT_EQ(BigInteger(-12345).ToDouble(), -12345.0);
    // Exact equality is fair here because a power of two has an exact double representation.
    // 10^400 is above the largest double, about 1.8e308, and becomes infinity with the matching
    // sign.
    EXPECT_EQ(BigInteger::Pow(2, 80).ToDouble(), std::ldexp(1.0, 80));
    EXPECT_EQ(BigInteger::Pow(10, 400).ToDouble(), HUGE_VAL);
    EXPECT_EQ((-BigInteger::Pow(10, 400)).ToDouble(), -HUGE_VAL);

    EXPECT_NEAR(BigInteger::Log(BigInteger::Pow(10, 400)), 400 * std::log(10.0), 1e-9);
    EXPECT_NEAR(BigInteger::Log(BigInteger::Pow(2, 5000) * 3), 5000 * std::log(2.0) + std::log(3.0), 1e-9);
    EXPECT_NEAR(BigInteger::Log(1000), std::log(1000.0), 1e-12);
    EXPECT_EQ(BigInteger::Log(1), 0.0);
    EXPECT_EQ(BigInteger::Log(0), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(BigInteger::Log(-1)));
}

// GMP's memory for small numbers is pooled by size: a number growing through every size and shrinking
// back must keep its value at each step (the sanitizer build checks the block copies).
TEST(BigIntegerTest, ValuesGrowAndShrinkThroughEveryLimbCount) {
    // Fills the list so that powers[i] is 3^i, up to roughly 5000 bits. The loop further down
    // divides back from the top, and each quotient must equal the stored power one place lower.
    std::vector<BigInteger> powers{1};
    while (BigInteger::Log(powers.back()) < 5000 * std::log(2.0)) powers.push_back(powers.back() * 3);
    BigInteger value = powers.back();
    for (size_t i = powers.size() - 1; i > 0; --i) {
        value /= 3;
        // Stops at the first mismatch, because every later quotient is derived from this one and
        // would be wrong too.
        ASSERT_EQ(value, powers[i - 1]) << "3^" << (i - 1);
    }
    BigInteger copy = powers[powers.size() / 2];
    copy = powers[1];  // a large block given up for a small one
    EXPECT_EQ(copy, 3);
}

TEST(BigIntegerTest, TextHasNoPaddingAtDigitBoundaries) {
    // The values sit on both sides of a change in digit count, where a text buffer sized one
    // character too long or too short would show. INT64_MIN is included because its absolute value
    // does not fit in int64_t.
    const std::pair<int64_t, const char*> cases[] = {{0, "0"},
                                                     {9, "9"},
                                                     {10, "10"},
                                                     {99, "99"},
                                                     {100, "100"},
                                                     {-1, "-1"},
                                                     {-10, "-10"},
                                                     {999999, "999999"},
                                                     {-1000000, "-1000000"},
                                                     {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(BigInteger(value).ToString(), text);
}

TEST(BigIntegerTest, FormatsThroughFmt) {
    EXPECT_EQ(fmt::format("[{}]", BigInteger(-42)), "[-42]");
}

}  // namespace
}  // namespace eng
