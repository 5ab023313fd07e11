// The game root's per-frame step, its one-second tick, the pause save and the delayed actions.
#include <gtest/gtest.h>

#include "Game/Shell/PluginSystem.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/ShopSystem.h"
#include "engine/core/Time.h"

namespace {

using shell_test::Game;

class RootFrame : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.BootToStage()); }
    // Ticks so far, as the interstitial timer counts them (interstitials are locked on stage 1, so it
    // only counts).
    float Ticks() { return game.Root()->ShopSystem().currentInterAdTimer; }
    Game game;
};

// One frame of 2.5 s (time scale 10): no tick in that frame, one in each of the next two.
TEST_F(RootFrame, WorksOffABacklogOneTickPerFrame) {
    GameRoot& root = *game.Root();
    root.deltaTime = 0.f;
    root.ShopSystem().currentInterAdTimer = 0.f;
    eng::Time::SetTimeScale(10.f);
    game.H().RunFrame(0.25);  // 2.5 s of frame time
    eng::Time::SetTimeScale(1.f);
    EXPECT_EQ(Ticks(), 0.f);
    EXPECT_FLOAT_EQ(root.deltaTime, 2.5f);
    game.H().RunFrame(0.01);
    EXPECT_EQ(Ticks(), 1.f);
    game.H().RunFrame(0.01);
    EXPECT_EQ(Ticks(), 2.f);
    game.H().RunFrame(0.01);
    EXPECT_EQ(Ticks(), 2.f);
    EXPECT_NEAR(root.deltaTime, 0.5f + 0.03f, 1e-5f);
}

// The accumulator is tested before the frame's time is added: at 0.25 s per frame the first second
// completes in the fourth frame and ticks in the fifth.
TEST_F(RootFrame, TestsTheAccumulatorBeforeAddingTheFrame) {
    GameRoot& root = *game.Root();
    root.deltaTime = 0.f;
    root.ShopSystem().currentInterAdTimer = 0.f;
    for (int frame = 1; frame <= 4; ++frame) {
        game.H().RunFrame(0.25);
        EXPECT_EQ(Ticks(), 0.f) << "frame " << frame;
    }
    game.H().RunFrame(0.25);
    EXPECT_EQ(Ticks(), 1.f);
}

TEST(RootPause, GoingToTheBackgroundStampsAndSavesAtOnce) {
    std::vector<uint8_t> saved;
    eng::DateTime stamped;
    {
        Game game;
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(1.0);
        game.Mode().SetMoney(eng::BigInteger(4242));  // nothing but the pause saves this
        std::filesystem::remove(game.SavePath());
        game.GoToBackground();
        stamped = game.Mode().GetLastLoginTime();
        EXPECT_EQ(stamped, TimeSystem::GetCurTime());
        EXPECT_GT(stamped, shell_test::kStartTime);
        ASSERT_TRUE(eng::Files::Exists(game.SavePath()));
        saved = game.SaveBytes();
    }
    Game again({.save = saved});
    ASSERT_TRUE(again.BootToRoot());
    ASSERT_TRUE(again.H().RunUntil([] { return GameRoot::LoadComplete; }, 120));
    EXPECT_EQ(again.Mode().GetMoney().Value(), 4242);
    EXPECT_EQ(again.Mode().GetLastLoginTime(), stamped);
}

TEST(RootPause, BeforeTheSaveIsReadNothingIsStampedOrWritten) {
    Game game;
    ASSERT_TRUE(game.BootToRoot());
    ASSERT_FALSE(GameRoot::LoadComplete);
    game.GoToBackground();
    EXPECT_FALSE(eng::Files::Exists(game.SavePath()));
    // The save owner's own step says why when asked directly.
    game.Root()->PluginSystem().SaveOnPause(true);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Log, "CurMode is Null"));
    EXPECT_FALSE(eng::Files::Exists(game.SavePath()));
}

TEST(RootPause, WithoutARootThePauseSaveSaysSo) {
    testing_support::Harness h;
    PluginSystem plugins;
    plugins.SaveOnPause(true);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Log, "GameRoot is Null"));
    plugins.SaveOnPause(false);
    EXPECT_EQ(h.Log().Lines().size(), 1u);
}

TEST(PluginSystemStart, SwitchesTheDatabaseCacheOff) {
    testing_support::Harness h;
    PluginSystem plugins(eng::backend::BackendSettings{eng::backend::DependencyStatus::Missing, 0.0});
    ASSERT_TRUE(plugins.Sdk().GetDatabase().Settings().persistenceEnabled);
    plugins.Init();
    EXPECT_FALSE(plugins.Sdk().GetDatabase().Settings().persistenceEnabled);
}

// ---- delayed actions ----

class RootDelays : public RootFrame {};

TEST_F(RootDelays, FrameWaitsCountEndsOfFrameAndZeroRunsInsideTheCall) {
    int ran = 0;
    game.Root()->WaitFrameAndCallback(0, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    std::vector<uint64_t> at;
    game.Root()->WaitFrameAndCallback(1, [&] { at.push_back(eng::Time::FrameCount()); });
    game.Root()->WaitFrameAndCallback(3, [&] { at.push_back(eng::Time::FrameCount()); });
    const uint64_t start = eng::Time::FrameCount();
    game.H().RunFrames(4);
    EXPECT_EQ(at, (std::vector<uint64_t>{start + 1, start + 3}));
}

TEST_F(RootDelays, TimeWaitsNeverRunInsideTheCall) {
    std::vector<double> at;
    game.Root()->WaitTimeAndCallback(0.f, [&] { at.push_back(eng::Time::TimeSinceStart()); });
    game.Root()->WaitTimeAndCallback(-1.f, [&] { at.push_back(eng::Time::TimeSinceStart()); });
    EXPECT_TRUE(at.empty());
    const double start = eng::Time::TimeSinceStart();
    game.H().RunFrames(1);
    EXPECT_EQ(at.size(), 2u);
    game.Root()->WaitTimeAndCallback(0.5f, [&] { at.push_back(eng::Time::TimeSinceStart()); });
    game.H().RunSeconds(0.45);
    EXPECT_EQ(at.size(), 2u);
    game.H().RunSeconds(0.1);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_GE(at[2] - start, 0.5);
    game.Root()->WaitTimeAndCallback(1.f, nullptr);  // an empty action is skipped
    game.H().RunSeconds(1.1);
}

TEST_F(RootDelays, EndOfFrameRunsInTheFrameOfTheRequest) {
    uint64_t requestedAt = 0, ranAt = 0;
    game.Root()->WaitTimeAndCallback(0.f, [&] {
        requestedAt = eng::Time::FrameCount();
        game.Root()->WaitEndFrameCallback([&] { ranAt = eng::Time::FrameCount(); });
    });
    game.H().RunFrames(2);
    ASSERT_NE(requestedAt, 0u);
    EXPECT_EQ(ranAt, requestedAt);
}

// The root's waits outlive whoever asked; a wait started on the caller's own object stops with it.
TEST_F(RootDelays, RootWaitsOutliveTheRequesterOwnWaitsDoNot) {
    eng::SceneObject* requester = eng::SceneObject::Create("Requester");
    auto* host = requester->AddComponent<eng::Component>();
    eng::Ref<eng::SceneObject> requesterRef(requester);
    bool rootRan = false, requesterSeenAlive = true, ownRan = false;
    game.Root()->WaitTimeAndCallback(0.3f, [&, requesterRef] {
        rootRan = true;
        requesterSeenAlive = requesterRef.IsAlive();
    });
    host->StartRoutine(GameRoot::waitTimeAndCallback(0.3f, [&] { ownRan = true; }));
    requester->Destroy();
    game.H().RunSeconds(0.5);
    EXPECT_TRUE(rootRan);
    EXPECT_FALSE(requesterSeenAlive);
    EXPECT_FALSE(ownRan);
}

}  // namespace
