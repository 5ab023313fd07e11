// The timed features on the game root's one-second tick, in the real game: the order of the three
// timers, foreground-only counting with no catch-up after a pause, and a boost that survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/BoostSystem.h"
#include "Game/Systems/ShopSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "engine/core/Log.h"

namespace {

using shell_test::Game;

// Exactly one tick of the root's one-second step, in a frame that adds no time.
void Tick(Game& game) {
    game.Root()->deltaTime = 1.f;
    game.H().RunFrame(0.0);
}

// Index of the first log line containing any of `fragments`, or -1.
int FirstLine(Game& game, const std::vector<std::string>& fragments) {
    const auto lines = game.Log().Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        for (const std::string& f : fragments)
            if (lines[i].text.find(f) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// Within one tick: the ride's last second, then the boost's, then the due interstitial.
TEST(TimedTick, RunsTheVehicleThenTheBoostThenTheInterstitialTimer) {
    Game game;
    ASSERT_TRUE(game.BootToStage());
    GameRoot& root = *game.Root();
    game.Mode().GetStageData().StageIdx = 3;  // every feature unlocks on a later stage than its row's
    root.VehicleSystem().AdVehicleActive(true);
    root.VehicleSystem().AdVehiceTimeProperty.SetValue(1);
    root.BoostSystem().AddBoosTime();
    game.Mode().SetBoostTime(1);
    root.ShopSystem().currentInterAdTimer = root.ShopSystem().InterAdTime - 1.f;
    auto ride = root.VehicleSystem().AdVehiceTimeProperty.Subscribe(
        [](int32_t s) { eng::Log::Infof("test: ride at {}", s); }, true);
    auto boost = game.Mode().GetBoostTime().Subscribe(
        [](int32_t s) { eng::Log::Infof("test: boost at {}", s); }, true);
    Tick(game);
    const int rideLine = FirstLine(game, {"test: ride at 0"});
    const int boostLine = FirstLine(game, {"test: boost at 0"});
    // Whatever the advertising wrapper can do at this moment, it says so when asked.
    const int adLine =
        FirstLine(game, {"전면 광고 표시", "전면 광고가 준비되지 않았습니다.", "광고 SDK가 초기화되지"});
    ASSERT_GE(rideLine, 0);
    ASSERT_GE(boostLine, 0);
    ASSERT_GE(adLine, 0);
    EXPECT_LT(rideLine, boostLine);
    EXPECT_LT(boostLine, adLine);
    EXPECT_FALSE(root.VehicleSystem().IsAdEquipVehicle);
    EXPECT_FALSE(root.BoostSystem().IsBoostOnProperty.Value());
    EXPECT_EQ(root.ShopSystem().currentInterAdTimer, 0.f);
}

// No frames run in the background, so nothing counts there; back in the foreground the timers go on
// one tick per second of play, without working off the time away.
TEST(TimedTick, NothingCountsInTheBackgroundAndNothingIsCaughtUpAfter) {
    Game game;
    ASSERT_TRUE(game.BootToStage());
    GameRoot& root = *game.Root();
    root.BoostSystem().AddBoosTime();
    game.H().RunSeconds(3.0);
    const float timer = root.ShopSystem().currentInterAdTimer;
    const int32_t boost = game.Mode().GetBoostTime().Value();
    ASSERT_GT(timer, 0.f);

    game.GoToBackground();
    game.H().RunFrames(60 * 120);  // two minutes of frames that never run
    EXPECT_EQ(root.ShopSystem().currentInterAdTimer, timer);
    EXPECT_EQ(game.Mode().GetBoostTime().Value(), boost);

    game.H().GetEngine().SetInBackground(false);
    game.H().RunFrames(1);
    EXPECT_LE(root.ShopSystem().currentInterAdTimer, timer + 1.f) << "at most one tick per frame";
    game.H().RunSeconds(5.0);
    const float ticks = root.ShopSystem().currentInterAdTimer - timer;
    EXPECT_GE(ticks, 4.f);
    EXPECT_LE(ticks, 6.f);
    EXPECT_EQ(static_cast<float>(boost - game.Mode().GetBoostTime().Value()), ticks)
        << "the boost counted the same seconds";
}

// A boost with seconds left when the game is closed has them all when it starts again a day later.
TEST(TimedTick, ARunningBoostSurvivesARestart) {
    std::vector<uint8_t> saved;
    int32_t left = 0;
    {
        Game game;
        ASSERT_TRUE(game.BootToStage());
        game.Root()->BoostSystem().AddBoosTime();
        for (int i = 0; i < 20; ++i) Tick(game);
        left = game.Mode().GetBoostTime().Value();
        ASSERT_EQ(left, game.Root()->BoostSystem().boost_time - 20);
        game.GoToBackground();  // saves at once
        saved = game.SaveBytes();
    }
    Game again({.save = saved});
    TimeSystem::Settings dayLater;
    dayLater.fixedStartTime = shell_test::kStartTime + eng::TimeSpan::FromDays(1);
    TimeSystem::SetSettings(dayLater);
    ASSERT_TRUE(again.BootToStage());
    EXPECT_TRUE(again.Root()->BoostSystem().IsBoostOnProperty.Value());
    EXPECT_EQ(again.Mode().GetBoostTime().Value(), left);
    Tick(again);
    EXPECT_EQ(again.Mode().GetBoostTime().Value(), left - 1);
}

}  // namespace
