// The advertising wrapper's start: the units of the running platform, the settings asset's errors, and
// the message through which the stage flow reaches it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Game/Shell/AdTestKit.h"
#include "Game/Shell/ObjectMessage.h"
#include "engine/platform/Platform.h"

namespace {

using ads_test::AdsGame;

// One platform with the log line and the two unit ids expected on it. The name becomes the test's
// suffix and, through PrintTo, what gtest prints for the parameter.
struct UnitCase {
    const char* name;
    eng::PlatformKind platform;
    const char* line;
    const char* rewarded;
    const char* interstitial;
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
};

// The platform override is static state that outlives a test, so it is cleared in TearDown.
// GoogleTest runs that even when an ASSERT has ended the body early, so a failed case does not
// hand its platform to the next test.
class AdUnits : public testing::TestWithParam<UnitCase> {
  protected:
    void TearDown() override { eng::Platform::SetKindForTests(std::nullopt); }
};

TEST_P(AdUnits, ArePickedForTheRunningPlatform) {
    const UnitCase& c = GetParam();
    // Set before the game is constructed, so that everything read during start-up already sees
    // this platform.
    eng::Platform::SetKindForTests(c.platform);
    AdsGame game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged("광고 SDK 초기화 완료", 1, 5.0));
    EXPECT_EQ(game.Ads().RewardedAdUnitId(), c.rewarded);
    EXPECT_EQ(game.Ads().InterstitialAdUnitId(), c.interstitial);
    // The first fragment is part of all three platform lines and the second of both SDK lines.
    // Comparing the whole list therefore also fails on a second platform line, or on ids chosen
    // after the SDK has begun to start.
    const auto texts = game.Log().Texts({"광고 ID 설정", "광고 SDK 초기화"});
    EXPECT_EQ(texts, (std::vector<std::string>{c.line, "광고 SDK 초기화 시작...", "광고 SDK 초기화 완료"}));
}

INSTANTIATE_TEST_SUITE_P(
    AdStart, AdUnits,
    testing::Values(UnitCase{"Android", eng::PlatformKind::Android, "Android 플랫폼 광고 ID 설정",
                             "otter-shop/android/rewarded", "otter-shop/android/interstitial"},
                    UnitCase{"IOS", eng::PlatformKind::IOS, "iOS 플랫폼 광고 ID 설정",
                             "otter-shop/ios/rewarded", "otter-shop/ios/interstitial"},
                    UnitCase{"Desktop", eng::PlatformKind::Other,
                             "테스트 광고 ID 설정 (에디터 또는 기타 플랫폼)", "otter-test/rewarded",
                             "otter-test/interstitial"}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

// Without its settings the wrapper says so and stays off: every show is served at once.
TEST(AdStart, WithoutItsSettingsAssetNoAdIsShownAndCallersAreServedAtOnce) {
    // Uses the plain game because AdsGame puts a patched settings file in place, while this test
    // needs the address to be absent.
    shell_test::Game::Options options;
    options.editAssets = [](const std::string& root) { shell_test::RemoveAddress(root, "AdSettings"); };
    shell_test::Game game(options);
    ASSERT_TRUE(game.BootToRoot());
    game.H().RunSeconds(2.0);
    AdManager* ads = game.Root()->GetAdManager();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(
        game.Log().Contains(eng::LogLevel::Error, "AdManager: the settings asset 'AdSettings' did not load"));
    EXPECT_FALSE(ads->IsInitialized());
    int granted = 0;
    int closed = 0;
    // No frame runs between these calls and the checks, so a count of 1 proves that each action
    // ran inside the call itself.
    ads->ShowRewardedAd([&granted] { ++granted; }, true);
    ads->ShowInterstitialAd([&closed] { ++closed; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
}

// Each wrong value is named in an error; the wrapper still starts.
TEST(AdStart, WrongNetworkValuesAreNamedInErrors) {
    // Each value breaks one bound: 1.5 is above the upper limit of 1, and -1 is below 0. Having
    // both in one boot shows that the first error does not hide the second.
    AdsGame game(R"({"fillRate": 1.5, "loadLatencySeconds": -1})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged("광고 SDK 초기화 완료", 1, 5.0));
    EXPECT_TRUE(game.G().Log().Contains(eng::LogLevel::Error,
                                        "AdSettings': network.fillRate is 1.5; it must be from 0 to 1"));
    EXPECT_TRUE(game.G().Log().Contains(
        eng::LogLevel::Error, "AdSettings': network.loadLatencySeconds is -1; it must be 0 or more"));
}

// A build whose units are missing says so and shows no ad: its callers are served at once.
TEST(AdStart, MissingUnitsAreNamedAndNoAdIsShown) {
    shell_test::Game::Options options;
    options.editAssets = [](const std::string& root) {
        // The whole file is replaced, not merged, so the two Android ids are the only units left.
        // This test sets no platform, and the Android ids must not stand in for the running
        // platform's missing ones.
        shell_test::ReplaceFile(root, "AdSettings",
                                R"({"type": "AdSettings", "adUnitIdAndroid_Reward": "a/r",
                                    "adUnitIdAndroid_Interstitial": "a/i"})");
    };
    shell_test::Game game(options);
    ASSERT_TRUE(game.BootToRoot());
    game.H().RunSeconds(2.0);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "testAdUnitId_Reward is empty"));
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "adUnitIdIOS_Interstitial is empty"));
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "AdManager: this platform has no ad units"));
    // The wrapper must give up before it starts the SDK, not after.
    EXPECT_FALSE(game.Log().Contains("광고 SDK 초기화 시작"));
    AdManager* ads = game.Root()->GetAdManager();
    int granted = 0;
    ads->ShowRewardedAd([&granted] { ++granted; }, true);
    EXPECT_EQ(granted, 1);
}

}  // namespace
