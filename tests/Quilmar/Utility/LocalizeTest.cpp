/*
 * Checks text lookup by key and language, formatting with numbered placeholders, and durations
 * built from localized unit words. The fixture writes a small table to a temporary asset folder,
 * lets a routine load it into the Tables singleton and plugs in a language that tests can switch
 * at any time. The tables and the language source are shared static state, so they are reset
 * around each test.
 */
#include "Quilmar/Utility/LocalizeExtention.h"

#include <gtest/gtest.h>
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/ILanguageSource.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

class FixedLanguage : public Quilmar::ILanguageSource {
  public:
    // Reads the public field on each call, so a test changes the language by plain assignment
    // without setting the source again.
    Config::Language CurrentLanguage() const override { return language; }
    Config::Language language = Config::Language::en;
};

// The row "of" swaps its placeholders in Korean and Japanese to prove that arguments go by number
// and not by position. The row "bad" skips {1} and asks for {2}, which two arguments cannot fill.
constexpr const char* kLocalize = R"({"type": "Localize",
  "mFirstKey": ["str_time_second", "str_time_minute", "str_time_hour", "str_time_day", "greet", "of", "bad"],
  "mDataList": [
    {"idx": "str_time_second", "en": "s", "ko": "초", "ja": "秒"},
    {"idx": "str_time_minute", "en": "m", "ko": "분", "ja": "分"},
    {"idx": "str_time_hour", "en": "h", "ko": "시간", "ja": "時間"},
    {"idx": "str_time_day", "en": "d", "ko": "일", "ja": "日"},
    {"idx": "greet", "en": "Hello", "ko": "안녕", "ja": "こんにちは"},
    {"idx": "of", "en": "{0} of {1}", "ko": "{1}의 {0}", "ja": "{1}の{0}"},
    {"idx": "bad", "en": "{0} and {2}", "ko": "", "ja": ""}]})";

class LocalizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quilmar::RegisterQuilmarSettings();
        Quilmar::Tables::ResetInstance();
        // Both files must be added before Mount, which writes the catalog from what has been added
        // so far.
        assets.Add("Tables/Localize", kLocalize);
        assets.Add("Tables", R"({"type": "Tables", "tableList": ["Tables/Localize"]})");
        assets.Mount(0);
        h.RunFrames(1);
        h.GetEngine().StartRoutine(Quilmar::Tables::Create());
        // Create is a routine, so the instance exists only once the engine has stepped it;
        // RunUntil drives the engine until then or until its limit is reached.
        h.RunUntil([] { return Quilmar::Tables::IsCreate(); }, 5);
        ASSERT_NE(Quilmar::Tables::Instance(), nullptr);
        localize = Quilmar::Tables::Instance()->GetTable<Quilmar::Localize>();
        ASSERT_NE(localize, nullptr);
        Quilmar::LocalizeExtention::SetLanguageSource(&language);
    }
    void TearDown() override {
        // The source points at a member of this fixture, so leaving it set would let a later
        // lookup follow a dangling pointer.
        Quilmar::LocalizeExtention::SetLanguageSource(nullptr);
        Quilmar::Tables::ResetInstance();
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
    FixedLanguage language;
    const Quilmar::Localize* localize = nullptr;
};

TEST_F(LocalizeTest, TextByLanguageAndMissingKeys) {
    using L = Config::Language;
    struct Case {
        L language;
        const char* text;
    };
    // The value 7 is no language with a column in the table and falls back to English.
    const Case cases[] = {
        {L::en, "Hello"}, {L::ko, "안녕"}, {L::ja, "こんにちは"}, {static_cast<L>(7), "Hello"}};
    for (const Case& c : cases) {
        language.language = c.language;
        EXPECT_EQ(Quilmar::LocalizeExtention::GetString(localize, "greet"), c.text);
    }
    // A missing key returns a visible marker followed by the key, or an empty text when the third
    // argument is true. Keys are case-sensitive, and a null table counts as a missing key.
    EXPECT_EQ(Quilmar::LocalizeExtention::GetString(localize, "nope"), "empty!!nope");
    EXPECT_EQ(Quilmar::LocalizeExtention::GetString(localize, "nope", true), "");
    EXPECT_EQ(Quilmar::LocalizeExtention::GetString(localize, "Greet"), "empty!!Greet");
    EXPECT_EQ(Quilmar::LocalizeExtention::GetString(nullptr, "greet"), "empty!!greet");

    Quilmar::LocalizeExtention::SetLanguageSource(nullptr);  // no source yet: English
    EXPECT_EQ(Quilmar::LocalizeExtention::GetString(localize, "greet"), "Hello");
}

TEST_F(LocalizeTest, FormatsTheTextAndKeepsAMismatchedOneAsWritten) {
    language.language = Config::Language::ko;
    // The Korean text is "{1}의 {0}": {1} becomes "fish" and {0} becomes 3.
    EXPECT_EQ(Quilmar::LocalizeExtention::GetFormat(localize, "of", 3, "fish"), "fish의 3");
    EXPECT_EQ(Quilmar::LocalizeExtention::GetFormat(localize, "nope", 1), "empty!!nope");
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 0);

    language.language = Config::Language::en;
    EXPECT_EQ(Quilmar::LocalizeExtention::GetFormat(localize, "bad", 1, 2), "{0} and {2}");
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 1);
}

TEST_F(LocalizeTest, LocalizedDurationHasAtMostTwoPartsAndAlwaysSecondsAfterOne) {
    struct Case {
        int seconds;
        const char* en;
        const char* ko;
    };
    // At 3661 s, one hour leaves 61 s, which gives "1m", and the last second is dropped. At 86460
    // s the zero hours are skipped and the minutes become the second part. When nothing but zeros
    // would follow, the second part is "0s".
    const Case cases[] = {
        {0, "0s", "0초"},
        {59, "59s", "59초"},
        {60, "1m 0s", "1분 0초"},
        {300, "5m 0s", "5분 0초"},
        {3600, "1h 0s", "1시간 0초"},  // never a minutes part of 0
        {3661, "1h 1m", "1시간 1분"},
        {86400, "1d 0s", "1일 0초"},
        {86460, "1d 1m", "1일 1분"},
        {90061, "1d 1h", "1일 1시간"},
        {-10, "0s", "0초"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        language.language = Config::Language::en;
        EXPECT_EQ(ProjectUtility::GetTimeStringFormattingShort(c.seconds), c.en);
        language.language = Config::Language::ko;  // the words are looked up again at each call
        EXPECT_EQ(ProjectUtility::GetTimeStringFormattingShort(c.seconds), c.ko);
        // The unit word is kept in a static that each call overwrites, so after the Korean call it
        // holds the Korean word.
        EXPECT_EQ(ProjectUtility::str_seconds, "초");
    }
}

}  // namespace
