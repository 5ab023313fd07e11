// Showing ads as the game's features do: the reward and close actions' contracts, whatever the SDK
// reports and in whatever order, and the notices' log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Shell/AdTestKit.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/devtools/AdOverlay.h"

namespace {

using ads_test::AdsGame;
using ads_test::DelaysAre;

// Counts the runs of a caller's action and whether each ran on the frame thread.
struct Action {
    int runs = 0;
    bool offFrameThread = false;
    std::function<void()> Get() {
        return [this] {
            ++runs;
            if (!eng::MainThread::IsMainThread()) offFrameThread = true;
        };
    }
};

struct RewardCase {
    const char* name;
    bool rewardBeforeClose;
    bool userClosesEarly;
    bool skipRewardIfNotReady;
    int runs;
    const char* closeLine;  // the show's close line
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedShow : public testing::TestWithParam<RewardCase> {};

// A watched ad grants once whichever of the earned and closed notices comes first; one closed early
// grants only because the caller asked for it (every caller does).
TEST_P(RewardedShow, GrantsAtMostOncePerShow) {
    const RewardCase& c = GetParam();
    AdsGame game(fmt::format(R"({{"rewardBeforeClose": {}, "userClosesEarly": {}}})", c.rewardBeforeClose,
                             c.userClosesEarly));
    ASSERT_TRUE(game.BootUntilLoaded());
    Action reward;
    game.Ads().ShowRewardedAd(reward.Get(), c.skipRewardIfNotReady);
    EXPECT_EQ(reward.runs, 0) << "an ad is on screen: nothing is granted before it reports";
    EXPECT_FALSE(game.Ads().IsRewardAdLoaded());
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고가 닫혔습니다. 보상 획득 여부", 1, 10.0));
    game.Run(0.2);
    EXPECT_EQ(reward.runs, c.runs);
    EXPECT_FALSE(reward.offFrameThread);
    EXPECT_TRUE(game.Log().Contains(c.closeLine)) << c.closeLine;
    EXPECT_EQ(game.Log().Contains("사용자에게 보상이 지급되었습니다: Reward, 1"), !c.userClosesEarly);
    EXPECT_EQ(game.Log().Contains("skipRewardIfNotReady가 true여서 보상을 지급합니다."),
              c.skipRewardIfNotReady && (c.userClosesEarly || !c.rewardBeforeClose));
    // The next ad is asked for half a second after the close.
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고 로드 성공", 2, 5.0));
    // (from the ad's own close line and from the show's, logged in the same frame)
    EXPECT_TRUE(
        DelaysAre(game.Log().Delays("리워드 광고가 닫혔습니다.", "리워드 광고 로딩 시작"), {0.5, 0.5}));
    EXPECT_EQ(reward.runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(AdShow, RewardedShow,
                         testing::Values(RewardCase{"EarnedThenClosed", true, false, true, 1,
                                                    "리워드 광고가 닫혔습니다. 보상 획득 여부: True"},
                                         RewardCase{"ClosedThenEarned", false, false, true, 1,
                                                    "리워드 광고가 닫혔습니다. 보상 획득 여부: False"},
                                         RewardCase{"EarnedThenClosedNoSkip", true, false, false, 1,
                                                    "리워드 광고가 닫혔습니다. 보상 획득 여부: True"},
                                         RewardCase{"ClosedThenEarnedNoSkip", false, false, false, 1,
                                                    "리워드 광고가 닫혔습니다. 보상 획득 여부: False"},
                                         RewardCase{"ClosedEarly", true, true, true, 1,
                                                    "리워드 광고가 닫혔습니다. 보상 획득 여부: False"},
                                         RewardCase{"ClosedEarlyNoSkip", true, true, false, 0,
                                                    "리워드 광고가 닫혔습니다. 보상 획득 여부: False"}),
                         [](const testing::TestParamInfo<RewardCase>& info) {
                             return std::string(info.param.name);
                         });

// The SDK's notices of a shown rewarded ad, in the order it reports them.
TEST(AdShow, RewardedNoticesAreLogged) {
    AdsGame game(R"({"userClicks": true, "paidValueMicros": 2500, "paidCurrencyCode": "KRW"})");
    ASSERT_TRUE(game.BootUntilLoaded());
    Action reward;
    game.Ads().ShowRewardedAd(reward.Get(), true);
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고가 닫혔습니다. 보상 획득 여부", 1, 10.0));
    EXPECT_EQ(game.Log().Texts({"리워드 광고 표시", "리워드 광고 노출", "리워드 광고 수익",
                                "리워드 광고가 클릭", "사용자에게 보상", "리워드 광고가 닫혔습니다"}),
              (std::vector<std::string>{
                  "리워드 광고 표시",
                  "리워드 광고 노출이 기록되었습니다.",
                  "리워드 광고 수익 발생: 2500 KRW",
                  "리워드 광고가 클릭되었습니다.",
                  "사용자에게 보상이 지급되었습니다: Reward, 1",
                  "리워드 광고가 닫혔습니다.",
                  "리워드 광고가 닫혔습니다. 보상 획득 여부: True",
              }));
    EXPECT_EQ(reward.runs, 1);
}

// An ad that the SDK fails to show grants nothing and closes nothing; the wrapper loads again at once.
TEST(AdShow, AFailedShowRunsNoActionAndLoadsAgainAtOnce) {
    AdsGame game(R"({"failShowKind": "FailedToShow"})");
    ASSERT_TRUE(game.BootUntilLoaded());
    Action reward;
    Action closed;
    game.Ads().ShowRewardedAd(reward.Get(), true);
    game.Ads().ShowInterstitialAd(closed.Get());
    ASSERT_TRUE(game.RunUntilLogged("광고 로드 성공", 4, 10.0));
    game.Run(10.0);
    EXPECT_EQ(reward.runs, 0);
    EXPECT_EQ(closed.runs, 0);
    EXPECT_TRUE(game.Log().Contains(
        "리워드 광고 표시 실패: ad failed to show (rewarded unit 'otter-test/rewarded')"));
    EXPECT_TRUE(game.Log().Contains(
        "전면 광고 표시 실패: ad failed to show (interstitial unit 'otter-test/interstitial')"));
    EXPECT_TRUE(DelaysAre(game.Log().Delays("리워드 광고 표시 실패", "리워드 광고 로딩 시작"), {0}));
    EXPECT_TRUE(DelaysAre(game.Log().Delays("전면 광고 표시 실패", "전면 광고 로딩 시작"), {0}));
    EXPECT_TRUE(game.Ads().IsRewardAdLoaded());
    EXPECT_TRUE(game.Ads().IsInterAdLoaded());
}

// The interstitial's close action runs once, when the ad closes; the next one is asked for 0.5 s later.
TEST(AdShow, InterstitialRunsItsCloseActionWhenTheAdCloses) {
    AdsGame game(R"({"showDurationSeconds": 3.0})");
    ASSERT_TRUE(game.BootUntilLoaded());
    Action closed;
    game.Ads().ShowInterstitialAd(closed.Get());
    EXPECT_TRUE(game.Log().Contains("전면 광고 표시"));
    EXPECT_FALSE(game.Ads().IsInterAdLoaded());
    game.Run(2.9);
    EXPECT_EQ(closed.runs, 0);
    ASSERT_TRUE(game.RunUntilLogged("전면 광고가 닫혔습니다.", 1, 1.0));
    EXPECT_EQ(closed.runs, 1);
    EXPECT_FALSE(closed.offFrameThread);
    ASSERT_TRUE(game.RunUntilLogged("전면 광고 로드 성공", 2, 5.0));
    EXPECT_TRUE(DelaysAre(game.Log().Delays("전면 광고가 닫혔습니다.", "전면 광고 로딩 시작"), {0.5}));
    EXPECT_EQ(closed.runs, 1);
}

// Initialised but with nothing loaded: the reward is granted and the close action run at once, and a
// load is asked for unless one is under way.
TEST(AdShow, WithNoAdReadyTheActionsRunAtOnceAndALoadStarts) {
    AdsGame game(R"({"failLoadKind": "NoFill"})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged("전면 광고 로드 실패", 1, 10.0));
    ASSERT_FALSE(game.Ads().IsLoadingRewardedAd());
    ASSERT_FALSE(game.Ads().IsLoadingInterstitialAd());
    const int rewardedLoads = game.Log().Count("리워드 광고 로딩 시작");
    const int interstitialLoads = game.Log().Count("전면 광고 로딩 시작");

    Action granted, notGranted, closed;
    game.Ads().ShowRewardedAd(granted.Get(), true);
    EXPECT_EQ(granted.runs, 1);
    EXPECT_EQ(game.Log().Count("리워드 광고 로딩 시작"), rewardedLoads + 1);
    game.Ads().ShowRewardedAd(notGranted.Get(), false);  // a load is under way now: no second one
    EXPECT_EQ(notGranted.runs, 0);
    EXPECT_EQ(game.Log().Count("리워드 광고 로딩 시작"), rewardedLoads + 1);
    EXPECT_EQ(game.Log().Count("리워드 광고가 준비되지 않았습니다. 광고 로드 중..."), 2);
    EXPECT_EQ(game.Log().Count("보상을 즉시 지급합니다."), 1);

    game.Ads().ShowInterstitialAd(closed.Get());
    EXPECT_EQ(closed.runs, 1);
    EXPECT_TRUE(game.Log().Contains("전면 광고가 준비되지 않았습니다."));
    EXPECT_EQ(game.Log().Count("전면 광고 로딩 시작"), interstitialLoads + 1);
}

// Before the SDK has started: the reward is granted (when asked) and the close action runs at once,
// and nothing is loaded for them.
TEST(AdShow, BeforeInitialisationTheActionsRunAtOnce) {
    AdsGame game(R"({"initializeLatencySeconds": 2.0})");
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntilLogged("광고 SDK 초기화 시작..."));
    ASSERT_FALSE(game.Ads().IsInitialized());
    Action granted, notGranted, closed;
    game.Ads().ShowRewardedAd(granted.Get(), true);
    game.Ads().ShowRewardedAd(notGranted.Get(), false);
    game.Ads().ShowInterstitialAd(closed.Get());
    EXPECT_EQ(granted.runs, 1);
    EXPECT_EQ(notGranted.runs, 0);
    EXPECT_EQ(closed.runs, 1);
    EXPECT_EQ(game.Log().Texts({"광고 SDK가", "보상을 즉시"}),
              (std::vector<std::string>{
                  "광고 SDK가 초기화되지 않았습니다.",
                  "보상을 즉시 지급합니다.",
                  "광고 SDK가 초기화되지 않았습니다.",
                  "광고 SDK가 초기화되지 않았습니다. 광고 표시를 건너뜁니다.",
              }));
    EXPECT_TRUE(game.G().Log().Contains(eng::LogLevel::Warning, "보상을 즉시 지급합니다."));
    EXPECT_TRUE(game.G().Log().Contains(eng::LogLevel::Warning, "광고 표시를 건너뜁니다."));
    game.Run(1.0);
    EXPECT_FALSE(game.Log().Contains("광고 로딩 시작"));
    // Once started, the wrapper loads both kinds itself: the rewarded at once, the interstitial 1 s later.
    ASSERT_TRUE(game.RunUntilLogged("전면 광고 로딩 시작", 1, 5.0));
    EXPECT_TRUE(DelaysAre(game.Log().Delays("광고 SDK 초기화 완료", "리워드 광고 로딩 시작"), {0}));
    EXPECT_TRUE(DelaysAre(game.Log().Delays("광고 SDK 초기화 완료", "전면 광고 로딩 시작"), {1}));
}

}  // namespace

namespace {

// Window runs draw a shown ad: the simulated full-screen ad stays on screen until it closes.
TEST(AdShow, OnScreenAShownAdIsDrawnUntilItCloses) {
    struct OnScreen {
        OnScreen() { AdManager::SetShowAdsOnScreen(true); }
        ~OnScreen() { AdManager::SetShowAdsOnScreen(false); }
    } onScreen;
    ads_test::AdsGame game(R"({"showDurationSeconds": 3.0})");
    ASSERT_TRUE(game.BootUntilLoaded());
    EXPECT_EQ(eng::SceneObject::FindObjectOfType<eng::devtools::AdOverlay>(), nullptr);
    int closed = 0;
    game.Ads().ShowInterstitialAd([&closed] { ++closed; });
    game.Run(0.5);
    eng::devtools::AdOverlay* overlay = eng::SceneObject::FindObjectOfType<eng::devtools::AdOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Request().unitId, "otter-test/interstitial");
    game.Run(4.0);  // past the countdown: the ad waits for the player to close it
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(overlay->CanClose());
    overlay->Close();
    ASSERT_TRUE(game.RunUntilLogged("전면 광고가 닫혔습니다.", 1, 1.0));
    EXPECT_EQ(closed, 1);
}

}  // namespace
