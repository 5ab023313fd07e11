// The driver's command line: every option read, and each bad one refused with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoplayOptions.h"

namespace {

using autoplay::AutoplayOptions;

// Puts the program's name in front, as in a real argv, so that a case lists only what follows it.
// The list is taken by value: the insert leaves the caller's case as it was, and the pointers
// passed on stay valid during the call.
std::optional<AutoplayOptions> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "autoplay");
    return autoplay::ParseAutoplayOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AutoplayOptions, DefaultsPlayStageOneForTwentyMinutesInATemporaryFolder) {
    const auto o = Parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->stage, 1);
    EXPECT_EQ(o->start, autoplay::StartKind::Fresh);
    EXPECT_EQ(o->minutes, 20);
    EXPECT_EQ(o->seed, 1u);
    EXPECT_EQ(o->dataDir, "");
    EXPECT_EQ(o->assetsDir, "");
    EXPECT_EQ(o->waitLimitSeconds, 180);
    EXPECT_EQ(o->untilStage, 0) << "no stage to reach: the minutes are played";
    EXPECT_FALSE(o->draw);
    EXPECT_FALSE(o->frameRate);
    EXPECT_FALSE(o->help);
}

TEST(AutoplayOptions, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds, so reading it through a
    // signed or floating type would show. 2.5 has an exact binary form, which lets the minutes be
    // compared with plain equality.
    const auto o = Parse({"--stage", "3", "--start", "bought", "--minutes", "2.5", "--seed",
                          "18446744073709551615", "--data-dir", "/tmp/d", "--assets", "/tmp/a",
                          "--wait-limit", "45", "--until-stage", "4", "--draw", "--frame-rate", "-h"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->stage, 3);
    EXPECT_EQ(o->start, autoplay::StartKind::Bought);
    EXPECT_EQ(o->minutes, 2.5);
    EXPECT_EQ(o->seed, 18446744073709551615u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assetsDir, "/tmp/a");
    EXPECT_EQ(o->waitLimitSeconds, 45);
    EXPECT_EQ(o->untilStage, 4);
    EXPECT_TRUE(o->draw);
    EXPECT_TRUE(o->frameRate);
    EXPECT_TRUE(o->help);
    // The first command line sets both flags and could not tell if one of them also set the other,
    // so --draw is parsed alone.
    const auto drawOnly = Parse({"--draw"});
    ASSERT_TRUE(drawOnly);
    EXPECT_TRUE(drawOnly->draw);
    EXPECT_FALSE(drawOnly->frameRate) << "each flag sets its own option";
}

TEST(AutoplayOptions, RefusesBadValuesNamingTheOptionAndWhatItGot) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;  // a part of the error
    };
    // Many values lie just outside what is allowed: 18446744073709551616 is one more than the seed
    // read above, and --until-stage 1 is one less than its least value. '2x' starts with a good
    // number but must be refused whole; 'nan' and 'inf' are spellings that common number parsers
    // accept. A missing value is tried both alone and after a good option.
    const Case cases[] = {
        {{"--stage", "0"}, "--stage needs a whole number >= 1, got '0'"},
        {{"--stage", "2x"}, "got '2x'"},
        {{"--stage", "-1"}, "got '-1'"},
        {{"--start", "everything"}, "--start needs 'fresh' or 'bought', got 'everything'"},
        {{"--start", ""}, "got ''"},
        {{"--minutes", "0"}, "--minutes needs a number > 0"},
        {{"--minutes", "-3"}, "got '-3'"},
        {{"--minutes", "nan"}, "got 'nan'"},
        {{"--minutes", "inf"}, "got 'inf'"},
        {{"--seed", "-1"}, "--seed needs a whole number >= 0"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--wait-limit", "0"}, "--wait-limit needs a number of seconds > 0"},
        {{"--until-stage", "1"}, "--until-stage needs a whole number >= 2, got '1'"},
        {{"--until-stage", "two"}, "got 'two'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--stage"}, "--stage needs a value"},
        {{"--minutes", "2", "--seed"}, "--seed needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"stage", "2"}, "unknown option 'stage'"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by the one before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
    }
}

TEST(AutoplayOptions, TheUsageLineNamesEveryOptionTheHelpDescribes) {
    const std::string usage = autoplay::AutoplayUsageLine();
    const std::string help = autoplay::AutoplayHelp();
    // rfind with position 0 can match only at the very start, so 0 means that the help begins with
    // the usage line.
    EXPECT_EQ(help.rfind(usage, 0), 0u) << "the help starts with the usage line";
    for (const char* option : {"--stage N", "--start fresh|bought", "--minutes M", "--seed S",
                               "--data-dir DIR", "--assets DIR", "--wait-limit SECONDS", "--until-stage N"}) {
        // The closing bracket, and the space after the name in the help, make the whole option
        // match and not just the start of a longer one.
        EXPECT_NE(usage.find(std::string("[") + option + "]"), std::string::npos) << option;
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
}

}  // namespace
