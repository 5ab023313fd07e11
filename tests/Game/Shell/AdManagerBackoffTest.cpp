// The advertising wrapper's retry schedules, as a caller sees them: the time from each failure's log
// line to the next attempt's, on the virtual clock, with the simulated network failing as told.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Game/Shell/AdTestKit.h"
#include "engine/platform/Platform.h"

namespace {

using ads_test::AdsGame;
using ads_test::DelaysAre;
using namespace ads_test::texts;

// Puts the device back online whatever the test did.
struct OnlineAgain {
    ~OnlineAgain() { eng::Platform::SetInternetReachableForTests(std::nullopt); }
};

// Failures in a row wait 2, 4, 8 and 16 s; the fifth waits 15 minutes and the count starts again.
TEST(AdBackoff, RewardedFailuresWaitTwoFourEightSixteenThenFifteenMinutesThenTwoAgain) {
    AdsGame game(R"({"failLoadKind": "NoFill"})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kRewardedFailed, 5, 60.0));
    game.Run(895.0, 0.25);  // most of the long wait in large frames, its end in game frames
    EXPECT_EQ(game.Log().Count(kRewardedLoad), 5);
    ASSERT_TRUE(game.RunUntilLogged(kRewardedLoad, 7, 20.0));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kRewardedFailed, kRewardedLoad), {2, 4, 8, 16, 900, 2}));
    // The count restarts after the long wait: the sixth failure is attempt 1 again.
    EXPECT_EQ(game.Log().Texts({kRewardedFailed, "초 후 리워드", "최대 재시도"}),
              (std::vector<std::string>{
                  "리워드 광고 로드 실패 (시도 1/5): no fill (rewarded unit 'otter-test/rewarded')",
                  "2초 후 리워드 광고 다시 로드 시도",
                  "리워드 광고 로드 실패 (시도 2/5): no fill (rewarded unit 'otter-test/rewarded')",
                  "4초 후 리워드 광고 다시 로드 시도",
                  "리워드 광고 로드 실패 (시도 3/5): no fill (rewarded unit 'otter-test/rewarded')",
                  "8초 후 리워드 광고 다시 로드 시도",
                  "리워드 광고 로드 실패 (시도 4/5): no fill (rewarded unit 'otter-test/rewarded')",
                  "16초 후 리워드 광고 다시 로드 시도",
                  "리워드 광고 로드 실패 (시도 5/5): no fill (rewarded unit 'otter-test/rewarded')",
                  "최대 재시도 횟수에 도달했습니다. 15분 후 다시 시도합니다.",
                  "리워드 광고 로드 실패 (시도 1/5): no fill (rewarded unit 'otter-test/rewarded')",
                  "2초 후 리워드 광고 다시 로드 시도",
              }));
    EXPECT_FALSE(game.Ads().IsRewardAdLoaded());
    // Failures are errors, the long wait a warning, the announced retries plain log lines.
    const eng::LogCapture& log = game.G().Log();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "리워드 광고 로드 실패 (시도 5/5)"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "최대 재시도 횟수에 도달했습니다."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Log, "16초 후 리워드 광고 다시 로드 시도"));
}

// One schedule: the network as set, the device offline from `offlineAfter` on (when given), and the
// time from each `from` line to the next `to` line.
struct Schedule {
    const char* name;
    const char* network;
    std::optional<const char*> offlineAfter;  // "" : offline from the start
    const char* from;
    const char* to;
    std::vector<double> delays;
    friend void PrintTo(const Schedule& s, std::ostream* os) { *os << s.name; }
};

class AdSchedule : public testing::TestWithParam<Schedule> {};

TEST_P(AdSchedule, WaitsAsScheduled) {
    const Schedule& s = GetParam();
    OnlineAgain online;
    AdsGame game(s.network);
    if (s.offlineAfter && std::string(*s.offlineAfter).empty())
        eng::Platform::SetInternetReachableForTests(false);
    ASSERT_TRUE(game.Boot());
    if (s.offlineAfter && !std::string(*s.offlineAfter).empty()) {
        ASSERT_TRUE(game.RunUntilLogged(*s.offlineAfter));
        eng::Platform::SetInternetReachableForTests(false);
    }
    const int wanted = static_cast<int>(s.delays.size()) + 1;
    ASSERT_TRUE(game.RunUntilLogged(s.from, wanted, 120.0));
    game.Run(1.0);
    std::vector<double> delays = game.Log().Delays(s.from, s.to);
    delays.resize(std::min(delays.size(), s.delays.size()));
    EXPECT_TRUE(DelaysAre(delays, s.delays));
}

INSTANTIATE_TEST_SUITE_P(AdBackoff, AdSchedule,
                         testing::Values(
                             // Without a network the start is put off, every 3 s until there is one.
                             Schedule{"InitOffline",
                                      "{}",
                                      "",
                                      "네트워크 연결이 없습니다. 광고 초기화 지연됩니다.",
                                      "네트워크 연결이 없습니다. 광고 초기화 지연됩니다.",
                                      {3, 3, 3}},
                             // A start that the SDK reports as failed is tried again 3 s later.
                             Schedule{"InitFailed",
                                      R"({"failInitialize": true})",
                                      std::nullopt,
                                      "광고 초기화 중 오류: ",
                                      kInitStart,
                                      {3, 3, 3}},
                             // Offline rewarded loads wait 5 + 2n s.
                             Schedule{"RewardedOffline",
                                      "{}",
                                      kInitStart,
                                      "리워드 광고 로드 실패: 네트워크에 연결되어 있지 않습니다.",
                                      "리워드 광고 로드 실패: 네트워크에 연결되어 있지 않습니다.",
                                      {5, 7, 9}},
                             // A rewarded request that throws waits 5 + 3n s.
                             Schedule{"RewardedThrows",
                                      R"({"throwOnLoad": true})",
                                      std::nullopt,
                                      "리워드 광고 로드 중 예외 발생: ",
                                      kRewardedLoad,
                                      {5, 8, 11, 14}},
                             // An interstitial request that throws waits 5 s each time.
                             Schedule{"InterstitialThrows",
                                      R"({"throwOnLoad": true})",
                                      std::nullopt,
                                      "전면 광고 로드 중 예외 발생: ",
                                      kInterstitialLoad,
                                      {5, 5, 5}}),
                         [](const testing::TestParamInfo<Schedule>& info) {
                             return std::string(info.param.name);
                         });

// Failures in a row wait 2, 4, 8 and 16 s; after the fifth nothing loads by itself.
TEST(AdBackoff, InterstitialFailuresWaitTwoFourEightSixteenThenStop) {
    AdsGame game(R"({"failLoadKind": "Internal"})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kInterstitialFailed, 5, 60.0));
    game.Run(120.0, 0.25);
    EXPECT_EQ(game.Log().Count(kInterstitialLoad), 5);
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kInterstitialFailed, kInterstitialLoad), {2, 4, 8, 16}));
    EXPECT_EQ(
        game.Log().Texts({kInterstitialFailed, "초 후 전면"}),
        (std::vector<std::string>{
            "전면 광고 로드 실패 (시도 1/5): internal error (interstitial unit 'otter-test/interstitial')",
            "2초 후 전면 광고 다시 로드 시도",
            "전면 광고 로드 실패 (시도 2/5): internal error (interstitial unit 'otter-test/interstitial')",
            "4초 후 전면 광고 다시 로드 시도",
            "전면 광고 로드 실패 (시도 3/5): internal error (interstitial unit 'otter-test/interstitial')",
            "8초 후 전면 광고 다시 로드 시도",
            "전면 광고 로드 실패 (시도 4/5): internal error (interstitial unit 'otter-test/interstitial')",
            "16초 후 전면 광고 다시 로드 시도",
            "전면 광고 로드 실패 (시도 5/5): internal error (interstitial unit 'otter-test/interstitial')",
        }));
    // A show attempt asks for a load again.
    bool closed = false;
    game.Ads().ShowInterstitialAd([&closed] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(game.Log().Count(kInterstitialLoad), 6);
}

// Back online, the next attempt goes through and the count starts from 0.
TEST(AdBackoff, RewardedLoadsAgainOnceTheNetworkIsBack) {
    OnlineAgain online;
    AdsGame game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kInitStart));
    eng::Platform::SetInternetReachableForTests(false);
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고 로드 실패: 네트워크에 연결되어 있지 않습니다.", 2, 30.0));
    EXPECT_EQ(game.Ads().RewardedAdRetryCount(), 2);
    eng::Platform::SetInternetReachableForTests(true);
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고 로드 성공", 1, 30.0));
    // From each offline failure to the first request: the second failure's wait of 7 s was the last.
    EXPECT_TRUE(DelaysAre(game.Log().Delays("리워드 광고 로드 실패: 네트워크", kRewardedLoad), {5 + 7, 7}));
    EXPECT_TRUE(game.Ads().IsRewardAdLoaded());
    EXPECT_EQ(game.Ads().RewardedAdRetryCount(), 0);
}

}  // namespace
