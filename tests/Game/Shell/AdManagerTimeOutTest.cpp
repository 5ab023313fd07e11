// The rewarded load's 15 s time-out: it abandons its own request only, its late result is ignored, and
// the new request follows 1.5^n s later.
#include <gtest/gtest.h>

#include "Game/Shell/AdTestKit.h"
#include "engine/platform/ads/AdsSdk.h"

namespace {

using ads_test::AdsGame;
using ads_test::DelaysAre;
using namespace ads_test::texts;

// Every request takes 15.5 s: each is abandoned at 15 s, and its result half a second later changes
// nothing.
TEST(AdTimeOut, AbandonsASlowRequestIgnoresItsLateResultAndRetriesAfterOnePointFiveToTheN) {
    AdsGame game(R"({"loadLatencySeconds": 15.5})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kTimeOut, 3, 60.0));
    ASSERT_TRUE(game.RunUntilLogged(kRewardedLoad, 4, 10.0));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kRewardedLoad, kTimeOut), {15, 15, 15}));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kTimeOut, kRewardedLoad), {1, 1.5, 2.25}));
    EXPECT_EQ(game.Ads().RewardedAdRetryCount(), 3);
    EXPECT_TRUE(game.G().Log().Contains(eng::LogLevel::Warning, kTimeOut));

    // The fourth request times out too; half a second later its ad does arrive in the SDK, and the
    // wrapper does not take it: nothing is loaded and a show request is served at once.
    ASSERT_TRUE(game.RunUntilLogged(kTimeOut, 4, 20.0));
    EXPECT_FALSE(game.Ads().IsLoadingRewardedAd());
    game.Run(0.5 + 2 * ads_test::kFrame);
    ASSERT_TRUE(game.Ads().Sdk()->CanShowRewarded(game.Ads().RewardedAdUnitId()));
    EXPECT_FALSE(game.Ads().IsRewardAdLoaded());
    EXPECT_EQ(game.Log().Count(kLoaded), 0);
    int granted = 0;
    game.Ads().ShowRewardedAd([&granted] { ++granted; }, true);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(game.Log().Contains("리워드 광고가 준비되지 않았습니다. 광고 로드 중..."));
    EXPECT_FALSE(game.Log().Contains("리워드 광고 표시"));
}

// The first ad loads in 10 s and is shown; the reload starts before the first request's time-out
// would have come. That time-out must leave the reload alone: it loads, 10 s after it started.
TEST(AdTimeOut, TheTimeOutOfAnEarlierRequestLeavesANewerOneAlone) {
    AdsGame game(R"({"loadLatencySeconds": 10.0, "showDurationSeconds": 1.0})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kLoaded, 1, 30.0));
    int granted = 0;
    game.Ads().ShowRewardedAd([&granted] { ++granted; }, true);
    ASSERT_TRUE(game.RunUntilLogged(kRewardedLoad, 2, 5.0));  // the reload after the close
    const double firstRequest = game.Log().TimesOf(kRewardedLoad)[0];
    const double reload = game.Log().TimesOf(kRewardedLoad)[1];
    ASSERT_LT(reload, firstRequest + 15.0);

    ASSERT_TRUE(game.RunUntilLogged(kLoaded, 2, 30.0));
    game.Run(20.0);
    EXPECT_EQ(game.Log().Count(kTimeOut), 0);
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kRewardedLoad, kLoaded), {10, 10}));
    EXPECT_TRUE(game.Ads().IsRewardAdLoaded());
    EXPECT_EQ(granted, 1);
}

}  // namespace
