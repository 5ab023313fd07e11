// The stage flow's pause and resume of the advertising wrapper, the return to the foreground, and the
// wrapper's waits outliving it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Game/Shell/AdTestKit.h"
#include "Game/Shell/ObjectMessage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdsSdk.h"

namespace {

using ads_test::AdsGame;
using ads_test::DelaysAre;
using namespace ads_test::texts;

// The message the stage flow sends to the component's object.
void SendPause(AdManager& ads, bool pause) {
    ASSERT_EQ(ObjectMessage::Send(ads.GetSceneObject(), "PauseAdOperations", pause), 1);
}

// Retries scheduled before the pause do nothing while it lasts, nor after it; the resume starts both
// kinds afresh, 1 s and 2.5 s later, with their counts at 0.
TEST(AdPause, HoldsBackScheduledRetriesAndResumesWithFreshLoads) {
    AdsGame game(R"({"failLoadKind": "NoFill"})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kRewardedFailed, 2, 30.0));  // a 4 s wait has begun
    ASSERT_TRUE(game.RunUntilLogged(kInterstitialFailed, 1, 30.0));
    AdManager& ads = game.Ads();
    ASSERT_EQ(ads.RewardedAdRetryCount(), 2);
    ASSERT_EQ(ads.InterstitialAdRetryCount(), 1);
    game.Run(1.0);
    SendPause(ads, true);
    EXPECT_TRUE(ads.AdOperationsPaused());
    const int rewardedLoads = game.Log().Count(kRewardedLoad);
    const int interstitialLoads = game.Log().Count(kInterstitialLoad);

    game.Run(20.0);  // every wait from before the pause is due within this
    EXPECT_EQ(game.Log().Count(kRewardedLoad), rewardedLoads);
    EXPECT_EQ(game.Log().Count(kInterstitialLoad), interstitialLoads);

    SendPause(ads, false);
    EXPECT_FALSE(ads.AdOperationsPaused());
    EXPECT_EQ(ads.RewardedAdRetryCount(), 0);
    EXPECT_EQ(ads.InterstitialAdRetryCount(), 0);
    ASSERT_TRUE(game.RunUntilLogged(kRewardedFailed, 4, 30.0));  // the fresh load and its first retry
    ASSERT_TRUE(game.RunUntilLogged(kInterstitialFailed, 2, 5.0));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kResumed, kRewardedLoad), {1}));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kResumed, kInterstitialLoad), {2.5}));
    // Both schedules start from their beginning: attempt 1 again, then 2 s.
    EXPECT_EQ(game.Log().Count("리워드 광고 로드 실패 (시도 1/5)"), 2);
    EXPECT_EQ(game.Log().Count("전면 광고 로드 실패 (시도 1/5)"), 2);
    EXPECT_TRUE(DelaysAre(game.Log().Delays("리워드 광고 로드 실패 (시도 1/5)", kRewardedLoad), {2, 2}));
}

// The pause drops both loaded ads; a show during it is served at once without loading; the resume
// loads both again.
TEST(AdPause, DropsTheLoadedAdsAndReloadsThemAfterTheResume) {
    AdsGame game;
    ASSERT_TRUE(game.BootUntilLoaded());
    AdManager& ads = game.Ads();
    SendPause(ads, true);
    EXPECT_FALSE(ads.IsRewardAdLoaded());
    EXPECT_FALSE(ads.IsInterAdLoaded());
    EXPECT_FALSE(ads.Sdk()->CanShowRewarded(ads.RewardedAdUnitId()));
    EXPECT_FALSE(ads.Sdk()->CanShowInterstitial(ads.InterstitialAdUnitId()));
    const int loads = game.Log().Count("광고 로딩 시작");
    int granted = 0;
    int closed = 0;
    ads.ShowRewardedAd([&granted] { ++granted; }, true);
    ads.ShowInterstitialAd([&closed] { ++closed; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
    game.Run(5.0);
    EXPECT_EQ(game.Log().Count("광고 로딩 시작"), loads);

    SendPause(ads, false);
    ASSERT_TRUE(game.G().H().RunUntil([&] { return ads.IsRewardAdLoaded() && ads.IsInterAdLoaded(); }, 300));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kResumed, kRewardedLoad), {1}));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kResumed, kInterstitialLoad), {2.5}));
}

// A request made before the pause is dropped by it; its time-out, still scheduled, must not end the
// request that the resume makes. Every request takes 20 s here, so only the new one's own time-out
// comes, 15 s after it started.
TEST(AdPause, ATimeOutFromBeforeThePauseLeavesTheNewRequestAlone) {
    AdsGame game(R"({"loadLatencySeconds": 20.0})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kRewardedLoad));
    game.Run(5.0);
    SendPause(game.Ads(), true);
    game.Run(1.0);
    SendPause(game.Ads(), false);
    ASSERT_TRUE(game.RunUntilLogged(kRewardedLoad, 2, 5.0));
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고 로드 타임아웃", 1, 30.0));
    const auto loads = game.Log().TimesOf(kRewardedLoad);
    const auto timeOuts = game.Log().TimesOf("리워드 광고 로드 타임아웃");
    EXPECT_TRUE(DelaysAre({timeOuts[0] - loads[1]}, {15}));
}

// The stage flow sends the pause before the next stage's scene load and the resume 1 s after it.
TEST(AdPause, TheNextStageMovePausesAndResumesTheAds) {
    AdsGame game;
    ASSERT_TRUE(game.G().BootToStage());
    ASSERT_TRUE(
        game.G().H().RunUntil([&] { return game.Ads().IsRewardAdLoaded() && game.Ads().IsInterAdLoaded(); }));
    game.G().Root()->InGameSystem().NextGameStage(false);
    ASSERT_TRUE(game.RunUntilLogged(kResumed, 1, 10.0));
    EXPECT_TRUE(game.Log().Contains(kPaused));
    ASSERT_TRUE(game.G().H().RunUntil(
        [&] { return game.Ads().IsRewardAdLoaded() && game.Ads().IsInterAdLoaded(); }, 300));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kResumed, kRewardedLoad), {1}));
    EXPECT_TRUE(DelaysAre(game.Log().Delays(kResumed, kInterstitialLoad), {2.5}));
}

struct ForegroundCase {
    const char* name;
    eng::PlatformKind platform;
    bool iosLine;
    friend void PrintTo(const ForegroundCase& c, std::ostream* os) { *os << c.name; }
};

class AdForeground : public testing::TestWithParam<ForegroundCase> {
  protected:
    void TearDown() override { eng::Platform::SetKindForTests(std::nullopt); }
};

// Back in the foreground, a kind with no ad loaded and none loading loads 1 s later: the interstitial
// that had given up after five failures, and the rewarded ad in its 15-minute wait.
TEST_P(AdForeground, ReturningReloadsWhatIsMissing) {
    const ForegroundCase& c = GetParam();
    eng::Platform::SetKindForTests(c.platform);
    AdsGame game(R"({"failLoadKind": "NoFill"})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kInterstitialFailed, 5, 60.0));
    ASSERT_TRUE(game.RunUntilLogged("최대 재시도 횟수에 도달했습니다.", 1, 10.0));
    game.Run(2.0);
    const int rewardedLoads = game.Log().Count(kRewardedLoad);
    const int interstitialLoads = game.Log().Count(kInterstitialLoad);

    game.LeaveAndReturn();
    EXPECT_EQ(game.Log().Contains("iOS 앱이 포그라운드로 돌아왔습니다. 광고 상태 확인 중..."), c.iosLine);
    game.Run(0.9);
    EXPECT_EQ(game.Log().Count(kRewardedLoad), rewardedLoads);
    game.Run(0.2);
    EXPECT_EQ(game.Log().Count(kRewardedLoad), rewardedLoads + 1);
    EXPECT_EQ(game.Log().Count(kInterstitialLoad), interstitialLoads + 1);
}

INSTANTIATE_TEST_SUITE_P(AdPause, AdForeground,
                         testing::Values(ForegroundCase{"Desktop", eng::PlatformKind::Other, false},
                                         ForegroundCase{"IOS", eng::PlatformKind::IOS, true}),
                         [](const testing::TestParamInfo<ForegroundCase>& info) {
                             return std::string(info.param.name);
                         });

// A loaded ad is left alone by the return; going to the background does nothing.
TEST(AdPause, ReturningWithBothAdsLoadedLoadsNothing) {
    AdsGame game;
    ASSERT_TRUE(game.BootUntilLoaded());
    const int loads = game.Log().Count("광고 로딩 시작");
    game.LeaveAndReturn();
    game.Run(3.0);
    EXPECT_EQ(game.Log().Count("광고 로딩 시작"), loads);
    EXPECT_TRUE(game.Ads().IsRewardAdLoaded());
    EXPECT_TRUE(game.Ads().IsInterAdLoaded());
}

// The waits live on the root: once the component is gone, they find nothing to do.
TEST(AdPause, WaitsOfADestroyedAdManagerDoNothing) {
    AdsGame game(R"({"failLoadKind": "NoFill"})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged(kRewardedFailed, 1, 30.0));
    const int loads = game.Log().Count("광고 로딩 시작");
    game.Ads().Destroy();
    game.Run(40.0);
    EXPECT_EQ(game.G().Root()->GetAdManager(), nullptr);
    EXPECT_EQ(game.Log().Count("광고 로딩 시작"), loads);
    EXPECT_FALSE(game.Log().Contains("광고 로드 실패 (시도 2"));
}

}  // namespace
