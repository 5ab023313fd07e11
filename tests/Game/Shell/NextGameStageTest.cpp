// The move to the next stage on the real assets: its timeline, the seed money, the last stage, and a
// move cut short by quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "Game/Shell/ShellTestKit.h"
#include "Game/Shell/StageStartGrant.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "engine/core/Time.h"

namespace {

using shell_test::Game;

constexpr size_t kStage2Facilities = 11;  // StageFacilityInfo rows of stage 2
constexpr size_t kStage2Upgrades = 15;    // UpgradeInfo rows of stage 2
constexpr int kStage2Seed = 500;

bool AllUpgradesOfStage(const IUserDataMode& mode, int32_t stage) {
    auto& list = const_cast<IUserDataMode&>(mode).GetUpgradeGroupData().StageUpgradeCollectionList;
    for (const auto& u : list)
        if (u->StageIdx != stage) return false;
    return list.Count() > 0;
}

// The facility records of stage 2's own facilities. Left out are the closed records of stage 1's
// facilities that unlock checks leave behind: facility 2 (the ad vehicle's, on the one-second tick) and
// facility 5 (the HUD's, for its boost and next-stage buttons).
std::ptrdiff_t StageOwnRecords(IUserDataMode& mode) {
    const auto& records = mode.GetStageData().StageFacilityDataList;
    return std::count_if(records.begin(), records.end(),
                         [](const auto& r) { return r->FacilityIdx != 2 && r->FacilityIdx != 5; });
}

class NextStage : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(2.5);  // the first cover lift is behind us
        ASSERT_FALSE(game.CoverUp());
    }
    double Now() const { return eng::Time::UnscaledTimeSinceStart(); }
    void RunTo(double t) {
        game.H().RunUntil([&] { return Now() >= t; }, 1000);
    }
    Game game;
};

// Each step is seen in the first frame that ends at or after its time (frames of 1/60 s).
TEST_F(NextStage, FollowsItsTimeline) {
    InGameSystem& flow = game.Root()->InGameSystem();
    IUserDataMode& mode = game.Mode();
    InGameTycoon* firstMode = game.Tycoon();
    LoadingBasic* cover = game.Cover();
    AdManager* ads = game.Root()->GetAdManager();
    ASSERT_NE(ads, nullptr);
    mode.SetMoney(eng::BigInteger(12345));
    flow.casher_move_speed = -1.f;  // shows when the tunables are read again

    const double t0 = Now();
    flow.NextGameStage(false);
    // At once: the stage index is raised and the old facility records are gone.
    EXPECT_EQ(mode.GetStageData().StageIdx, 2);
    EXPECT_TRUE(mode.GetStageData().StageFacilityDataList.empty());
    EXPECT_EQ(mode.GetMoney().Value(), 12345);

    // When each change was first seen, in seconds after the call.
    std::optional<double> tunables, records, moneyZero, paused, coverUp, sceneLoaded, seed, resumed,
        coverDown;
    auto note = [&](std::optional<double>& at, bool now) {
        if (now && !at) at = Now() - t0;
    };
    ASSERT_TRUE(game.H().RunUntil(
        [&] {
            note(tunables, flow.casher_move_speed == 3.5f);
            note(records, !mode.GetStageData().StageFacilityDataList.empty());
            note(moneyZero, mode.GetMoney().Value() == 0);
            note(paused, ads->AdOperationsPaused());
            note(coverUp, game.CoverUp());
            note(sceneLoaded, game.Tycoon() && game.Tycoon() != firstMode);
            note(seed, mode.GetMoney().Value() == kStage2Seed);
            note(resumed, paused && !ads->AdOperationsPaused());
            note(coverDown, coverUp && !game.CoverUp());
            return coverDown.has_value();
        },
        600));
    constexpr double kFrame = 1.0 / 60.0 + 1e-6;
    auto within = [&](const std::optional<double>& at, double from, double to) {
        return at && *at >= from - 1e-6 && *at <= to;
    };
    EXPECT_TRUE(within(tunables, 0.1, 0.1 + kFrame)) << *tunables;
    EXPECT_TRUE(within(records, 0.2, 0.2 + kFrame)) << *records;
    EXPECT_EQ(moneyZero, records);
    EXPECT_EQ(paused, records);
    EXPECT_EQ(coverUp, records);
    ASSERT_TRUE(sceneLoaded);
    EXPECT_GT(*sceneLoaded, *records);
    EXPECT_EQ(seed, sceneLoaded);
    EXPECT_TRUE(within(resumed, *sceneLoaded + 1.0, *sceneLoaded + 1.0 + kFrame)) << *resumed;
    EXPECT_TRUE(within(coverDown, *sceneLoaded + 2.0, *sceneLoaded + 2.0 + kFrame)) << *coverDown;

    // Scene loaded: the new stage's upgrade records, the seed money and its HUD mirror, the joystick.
    EXPECT_TRUE(AllUpgradesOfStage(mode, 2));
    EXPECT_EQ(mode.GetUpgradeGroupData().StageUpgradeCollectionList.Count(), kStage2Upgrades);
    EXPECT_EQ(StageOwnRecords(mode), static_cast<std::ptrdiff_t>(kStage2Facilities));
    EXPECT_EQ(mode.GetMoney().Value(), kStage2Seed);
    EXPECT_EQ(game.Data().HUDMoney.Value(), kStage2Seed);
    EXPECT_TRUE(StageStartGrant::SeedMoneyCredited(game.Data(), 2));
    EXPECT_EQ(game.Root()->GetJoyStick()->Player(), game.Tycoon()->GetPlayer());
    EXPECT_NE(game.Stage(), nullptr);
    // The root and its cover are the same objects as before.
    EXPECT_EQ(game.Cover(), cover);
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Error), 0);
}

TEST_F(NextStage, CreditsTheSeedMoneyOnce) {
    InGameSystem& flow = game.Root()->InGameSystem();
    flow.NextGameStage(false);
    ASSERT_TRUE(game.H().RunUntil([&] { return StageStartGrant::SeedMoneyCredited(game.Data(), 2); }, 120));
    EXPECT_EQ(game.Mode().GetMoney().Value(), kStage2Seed);
    game.Mode().SetMoney(eng::BigInteger(650));  // earned on stage 2
    flow.LoadCallBack();                         // the load action once more (a retried load)
    EXPECT_EQ(game.Mode().GetMoney().Value(), 650);
    EXPECT_EQ(game.Data().HUDMoney.Value(), kStage2Seed);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "seed money was credited before"));
}

// Two moves in a row each lift the cover 2 s after the new stage's screens opened.
TEST_F(NextStage, TwoMovesInARowEachLiftTheCover) {
    for (int32_t stage : {2, 3}) {
        SCOPED_TRACE(stage);
        InGameTycoon* before = game.Tycoon();
        game.Root()->InGameSystem().NextGameStage(false);
        ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() && game.Tycoon() != before; }, 120));
        const double openedAt = Now();
        EXPECT_TRUE(game.CoverUp());
        RunTo(openedAt + 1.95);
        EXPECT_TRUE(game.CoverUp());
        RunTo(openedAt + 2.05);
        EXPECT_FALSE(game.CoverUp());
        EXPECT_EQ(game.Mode().GetStageData().StageIdx, stage);
        EXPECT_TRUE(AllUpgradesOfStage(game.Mode(), stage));
    }
}

TEST_F(NextStage, PastTheLastStageNothingHappens) {
    IUserDataMode& mode = game.Mode();
    mode.GetStageData().StageIdx = 5;  // the last stage with a StageInfo row
    mode.SetMoney(eng::BigInteger(999));
    const size_t facilities = mode.GetStageData().StageFacilityDataList.size();
    InGameTycoon* before = game.Tycoon();
    game.Root()->InGameSystem().NextGameStage(false);
    game.H().RunSeconds(1.0);
    EXPECT_EQ(mode.GetStageData().StageIdx, 5);
    EXPECT_EQ(mode.GetMoney().Value(), 999);
    EXPECT_EQ(mode.GetStageData().StageFacilityDataList.size(), facilities);
    EXPECT_EQ(game.Tycoon(), before);
    EXPECT_FALSE(game.CoverUp());
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "stage 6 has no StageInfo row"));
}

// A mode whose unload fails: the move logs it and goes on.
struct FailingUnloadMode : InGameMode {
    void UnLoad() override { throw std::runtime_error("the stage would not let go"); }
};

TEST_F(NextStage, AFailedUnloadIsLoggedAndTheMoveGoesOn) {
    eng::SceneObject* object = eng::SceneObject::Create("FailingMode");
    auto* failing = object->AddComponent<FailingUnloadMode>();  // registers itself as it wakes
    ASSERT_EQ(game.Root()->InGameSystem().CurInGame.Get(), failing);
    game.Root()->InGameSystem().NextGameStage(false);
    EXPECT_TRUE(
        game.Log().Contains(eng::LogLevel::Error, "Error during game unloading: the stage would not let go"));
    EXPECT_EQ(game.Mode().GetStageData().StageIdx, 2);
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() != nullptr && game.Stage() != nullptr; }, 120));
    EXPECT_EQ(game.Mode().GetMoney().Value(), kStage2Seed);
}

// A failing step of the move is logged with its text and the scene is loaded anyway 0.5 s later.
TEST_F(NextStage, RetriesTheSceneLoadWhenAStepFails) {
    SoundPlayer::ResetInstance();  // the step that reloads the sound player now throws
    InGameTycoon* before = game.Tycoon();
    const double t0 = Now();
    game.Root()->InGameSystem().NextGameStage(false);
    EXPECT_TRUE(
        game.Log().Contains(eng::LogLevel::Error, "Error during NextGameStage: SoundPlayer is not loaded"));
    RunTo(t0 + 0.45);
    EXPECT_FALSE(game.CoverUp());
    RunTo(t0 + 0.55);
    EXPECT_TRUE(game.CoverUp());
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() && game.Tycoon() != before; }, 60));
    EXPECT_EQ(game.Mode().GetStageData().StageIdx, 2);
    EXPECT_EQ(game.Mode().GetMoney().Value(), kStage2Seed);
}

// Quitting while the next stage loads leaves the save on the new stage without its set-up; the next
// start finishes the move: the stage's records and its seed money, once.
TEST(InterruptedMove, IsFinishedAtTheNextStart) {
    struct Case {
        const char* name;
        double quitAfter;  // seconds after the move began
    };
    for (const Case c :
         {Case{"quit during the scene load", 0.25}, Case{"quit before the records were built", 0.05}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> saved;
        {
            Game game({.assetLatencyFrames = 12});  // the scene load takes 0.2 s: time to quit in it
            ASSERT_TRUE(game.BootToStage(600));
            game.Mode().SetMoney(eng::BigInteger(12345));
            game.Root()->InGameSystem().NextGameStage(false);
            game.H().RunSeconds(c.quitAfter);
            ASSERT_FALSE(StageStartGrant::SeedMoneyCredited(game.Data(), 2));
            game.GoToBackground();
            saved = game.SaveBytes();
        }
        std::vector<uint8_t> afterRecovery;
        {
            Game game({.save = saved});
            ASSERT_TRUE(game.BootToStage());
            IUserDataMode& mode = game.Mode();
            EXPECT_EQ(mode.GetStageData().StageIdx, 2);
            EXPECT_TRUE(AllUpgradesOfStage(mode, 2));
            EXPECT_EQ(mode.GetUpgradeGroupData().StageUpgradeCollectionList.Count(), kStage2Upgrades);
            EXPECT_EQ(StageOwnRecords(mode), static_cast<std::ptrdiff_t>(kStage2Facilities));
            EXPECT_EQ(mode.GetMoney().Value(), kStage2Seed);
            EXPECT_EQ(game.Data().HUDMoney.Value(), kStage2Seed);
            EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "the move to it did not finish"));
            mode.SetMoney(eng::BigInteger(777));
            game.GoToBackground();
            afterRecovery = game.SaveBytes();
        }
        Game game({.save = afterRecovery});
        ASSERT_TRUE(game.BootToStage());
        EXPECT_EQ(game.Mode().GetMoney().Value(), 777);
        EXPECT_FALSE(game.Log().Contains(eng::LogLevel::Warning, "did not finish"));
    }
}

}  // namespace
