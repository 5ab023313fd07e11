// The interstitial timer in the real game with the simulated ad network: an ad every 300 seconds of play
// once interstitials are unlocked and no tutorial runs, and the log says shown only of an ad that showed.
#include <gtest/gtest.h>

#include "Game/Shell/AdTestKit.h"
#include "Game/Systems/ShopSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/core/SceneObject.h"

namespace {

using ads_test::AdsGame;

constexpr const char* kShownLine = "인터스티셜 광고가 표시되었습니다.";
constexpr const char* kNotShownLine = "the interstitial was due but none could be shown";
constexpr const char* kShowLine = "전면 광고 표시";  // the wrapper shows one

class InterstitialTimer : public testing::Test {
  protected:
    explicit InterstitialTimer(std::string_view network = "{}") : game(network) {}

    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.G().RunUntilStage());
    }
    ShopSystem& Shop() { return game.G().Root()->ShopSystem(); }
    // Interstitials open on stage 2 with the checkout counter: any later stage has them.
    void Unlock() { game.G().Mode().GetStageData().StageIdx = 3; }
    // Exactly one tick of the root's one-second step, in a frame that adds no time.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            game.G().Root()->deltaTime = 1.f;
            game.G().H().RunFrame(0.0);
        }
    }
    // The timer one tick short of due.
    void AlmostDue() { Shop().currentInterAdTimer = Shop().InterAdTime - 1.f; }

    AdsGame game;
};

TEST_F(InterstitialTimer, CountsFromZeroAfterCreate) {
    EXPECT_TRUE(Shop().isInterAdReady);
    Shop().Create();
    EXPECT_EQ(Shop().currentInterAdTimer, 0.f);
    Tick(3);
    EXPECT_EQ(Shop().currentInterAdTimer, 3.f);
}

// While the feature is locked or a tutorial runs nothing is asked and the timer runs past 300; the
// first tick after the obstacle has gone asks, and only then does the timer restart.
TEST_F(InterstitialTimer, WaitsForTheUnlockAndTheTutorialAndAsksAtTheFirstTickAfter) {
    ASSERT_TRUE(game.G().H().RunUntil([&] { return game.Ads().IsInterAdLoaded(); }, 600));
    eng::SceneObject* map = eng::SceneObject::Create("Tutorial_1");
    struct Case {
        const char* name;
        bool locked, tutorial;
    };
    for (const Case c : {Case{"locked", true, false}, Case{"tutorial", false, true}}) {
        SCOPED_TRACE(c.name);
        game.G().Mode().GetStageData().StageIdx = c.locked ? 1 : 3;
        TutorialSystem& tutorials = game.G().Root()->TutorialSystem();
        if (c.tutorial) tutorials.Active_ScenarioMap.emplace_back(map);
        AlmostDue();
        const int shows = game.Log().Count(kShowLine);
        Tick(5);
        EXPECT_EQ(Shop().currentInterAdTimer, Shop().InterAdTime + 4.f);
        EXPECT_EQ(game.Log().Count(kShowLine), shows);

        if (c.locked) Unlock();
        tutorials.Active_ScenarioMap.clear();
        Tick();
        EXPECT_EQ(Shop().currentInterAdTimer, 0.f);
        EXPECT_EQ(game.Log().Count(kShowLine), shows + 1);
        game.Run(6.0);  // the ad closes
        ASSERT_TRUE(game.G().H().RunUntil([&] { return game.Ads().IsInterAdLoaded(); }, 600));
    }
}

TEST_F(InterstitialTimer, AShownAdIsLoggedAsShownWhenItCloses) {
    ASSERT_TRUE(game.G().H().RunUntil([&] { return game.Ads().IsInterAdLoaded(); }, 600));
    Unlock();
    AlmostDue();
    Tick();
    EXPECT_EQ(Shop().currentInterAdTimer, 0.f);
    EXPECT_EQ(game.Log().Count(kShowLine), 1);
    EXPECT_EQ(game.Log().Count(kShownLine), 0) << "not before it has closed";
    ASSERT_TRUE(game.RunUntilLogged(kShownLine, 1, 10.0));
    EXPECT_EQ(game.Log().Count(kNotShownLine), 0);
}

class InterstitialWithoutFill : public InterstitialTimer {
  protected:
    InterstitialWithoutFill() : InterstitialTimer(R"({"failLoadKind": "NoFill"})") {}
};

// No ad to show: the wrapper closes at once, the timer has restarted, and nothing claims an ad showed.
TEST_F(InterstitialWithoutFill, AnAdThatNeverShowedIsNotLoggedAsShown) {
    Unlock();
    AlmostDue();
    Tick();
    EXPECT_EQ(Shop().currentInterAdTimer, 0.f);
    EXPECT_EQ(game.Log().Count(kNotShownLine), 1);
    game.Run(10.0);
    EXPECT_EQ(game.Log().Count(kShownLine), 0);
    EXPECT_LT(Shop().currentInterAdTimer, Shop().InterAdTime) << "the next one a full 300 s later";
}

}  // namespace
