/*
 * Checks a text formatter with numbered placeholders, optional field width and an N0 suffix for
 * grouped whole numbers. Arguments become text first and are then put into the format, so one test
 * passes ready strings and others pass typed values. A malformed format comes back as it was, with
 * one warning that quotes it. The last test fixes how floating-point values are written.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Keeps expected warnings out of the test output. TearDown also runs after a fatal assertion, so
// stderr logging is switched back on for later tests.
class FormatTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
};

TEST_F(FormatTest, PlaceholdersAndEscapes) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const std::vector<std::string> args = {"A", "bee", "1234567", "-2.5", "한국"};
    // In "{{{0}}}" the outer pairs are escapes and the inner braces a placeholder, giving "{A}". A
    // positive width pads on the left, a negative one on the right, and text longer than the width
    // is not cut.
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"{0}", "A"},
        {"{1}-{0}-{1}", "bee-A-bee"},
        {"{4}円", "한국円"},
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{A}"},
        {"}}{{", "}{"},
        {"[{1,5}]", "[  bee]"},
        {"[{1,-5}]", "[bee  ]"},
        {"[{1,2}]", "[bee]"},
        {"[{4,4}]", "[  한국]"},  // width counts characters, not bytes
        {"{2:N0}", "1,234,567"},
        {"{3:N0}", "-3"},
        {"{2,10:N0}|", " 1,234,567|"},
        {"{1:N0}", "bee"},      // N0 only applies to numbers
        {"{2:X8}", "1234567"},  // other suffixes are ignored
        {"{0 }", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, std::span<const std::string>(args)), c.expected);
    }
}

TEST_F(FormatTest, MalformedFormatsComeBackUnchangedWithOneWarning) {
    const char* malformed[] = {
        "{",    "abc {0", "{}",        "{a}",  "{-1}",  "{ 0}",  "{0",   "a } b",
        "{0}}", "{1}",    "{9999999}", "{0,}", "{0,x}", "{0 x}", "{{0}", "{0{1}}",
    };
    for (const char* format : malformed) {
        SCOPED_TRACE(format);
        // A new capture for each format keeps the counts apart, so the expected number stays 1.
        LogCapture capture;
        // There is a single argument, so "{1}" fails for its index alone. Text before the error,
        // as in "abc {0", must not be returned half formatted.
        EXPECT_EQ(Format(format, 7), format);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, format));
    }
}

TEST_F(FormatTest, ArgumentsConvertLikeTheGameExpects) {
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(Format("↑{0}%", int64_t{-9'000'000'000}), "↑-9000000000%");
    EXPECT_EQ(Format("{0}", uint64_t{18'446'744'073'709'551'615u}), "18446744073709551615");
    EXPECT_EQ(Format("{0}_{1}", std::string("StartStage"), std::string_view("3")), "StartStage_3");
    EXPECT_EQ(Format("{0}{1}", "lit", 'c'), "litc");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}", BigInteger::Pow(10, 30)), "1000000000000000000000000000000");
    EXPECT_EQ(Format("{0:N0}", BigInteger::Pow(10, 9)), "1,000,000,000");
    EXPECT_EQ(Format("no args"), "no args");
}

TEST_F(FormatTest, FloatingPointUsesShortestRoundTripText) {
    struct Case {
        double value;
        const char* expected;
    };
    // Plain digits are used from 0.0001 up to just below 1e15, and exponents outside that range
    // have at least two digits.
    const Case doubles[] = {
        {1.5, "1.5"},
        {2.0, "2"},
        {0.1, "0.1"},
        {-0.25, "-0.25"},
        {0.0, "0"},
        {100.0, "100"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.2345e20, "1.2345E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-300, "1.5E-300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : doubles) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ToFormatText(c.value), c.expected);
        // Infinities and NaN are left out of the reading back, and NaN would not even compare
        // equal to itself.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::stod(ToFormatText(c.value)), c.value);
        }
    }
    // Floats need their own shortest form: widened to double, 0.1f would print as
    // 0.10000000149011612. They also switch to an exponent earlier, as 1e7f shows.
    EXPECT_EQ(ToFormatText(0.1f), "0.1");
    EXPECT_EQ(ToFormatText(1234567.0f), "1234567");
    EXPECT_EQ(ToFormatText(1e7f), "1E+07");
    // Halves round away from zero, so 2.5 gives 3 and not the even neighbour 2. A negative value
    // that rounds to zero loses its minus sign.
    EXPECT_EQ(Format("{0:N0}", 2.5), "3");
    EXPECT_EQ(Format("{0:N0}", 999999.5), "1,000,000");
    EXPECT_EQ(Format("{0:N0}", -0.4), "0");
}

}  // namespace
}  // namespace eng
