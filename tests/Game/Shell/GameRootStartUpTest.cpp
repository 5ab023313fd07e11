// The game root's start-up on the real assets: from the boot scene to the first playable frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/SceneSystem.h"
#include "Game/Shell/ShellTestKit.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Time.h"

namespace {

using shell_test::Game;

// Boots only as far as the root, so the state seen here is the one before any settings or save
// were read. The names are compared as one vector: a system that is missing, added or made in
// another place fails the test, not only a wrong count.
TEST(GameRootStartUp, CreatesTheFifteenSystemsInOrder) {
    Game game;
    ASSERT_TRUE(game.BootToRoot());
    const std::vector<std::string_view> expected{
        "UISystem",     "UserDataSystem",         "InGameSystem",   "PluginSystem",  "PlayTimeSystem",
        "EffectSystem", "TutorialSystem",         "FacilitySystem", "UpgradeSystem", "NaviSystem",
        "ShopSystem",   "GameNotificationSystem", "VehicleSystem",  "BoostSystem",   "ContentsOpenSystem"};
    EXPECT_EQ(game.Root()->SystemCreationOrder(), expected);
    // The root was made from the template and kept across loads.
    EXPECT_EQ(game.Root()->GetSceneObject().Name(), "GameRoot");
    EXPECT_TRUE(GameRoot::InitTry);
    // The lookup uses at(), which throws when the Main entry is absent, so a missing path fails
    // the test instead of adding an empty one.
    EXPECT_EQ(game.Root()->InGameSystem().SceneSystem().dicScenePath.at(InGameType::Main), "InGameTycoon");
    // Nothing is read before the start-up's own steps.
    EXPECT_FALSE(GameRoot::LoadComplete);
    EXPECT_EQ(game.Root()->UserData().CurMode(), nullptr);
}

TEST(GameRootStartUp, ReadsTheInGameTunables) {
    Game game;
    ASSERT_TRUE(game.BootToStage());
    const InGameSystem& flow = game.Root()->InGameSystem();
    // Read as hundredths, a stored 350 comes out as 3.5. The converted values are compared with
    // EXPECT_FLOAT_EQ, which allows for the rounding of such a division.
    EXPECT_FLOAT_EQ(flow.casher_move_speed, 3.5f);  // hundredths
    EXPECT_FLOAT_EQ(flow.carry_sleep_time, 90.f);
    EXPECT_EQ(flow.player_start_carry_count, 4);
    EXPECT_EQ(flow.carry_casher_count, 3);
    EXPECT_EQ(flow.max_offline_time, 28800);
    EXPECT_EQ(flow.offline_value_time, 60);
    EXPECT_EQ(flow.offline_reward_multiple, 3);
    EXPECT_FLOAT_EQ(flow.default_fishing_time, 1.5f);  // hundredths
    EXPECT_EQ(flow.CounterIdx, 1000);
}

// Each settings asset is requested only once the one before it has arrived.
TEST(GameRootStartUp, LoadsTheSettingsAssetsOneAfterAnother) {
    // Used twice: as the delay given to the game and as the smallest gap, in frames, expected
    // between two arrivals.
    constexpr int kLatency = 4;
    Game game({.assetLatencyFrames = kLatency});
    ASSERT_TRUE(game.BootToRoot(120));
    // The three instances are process-wide, so one left by an earlier test could be seen at the
    // first check. They are cleared after the root exists and before the frames in which the
    // start-up loads them.
    Config::ResetInstance();
    Quilmar::Tables::ResetInstance();
    SoundPlayer::ResetInstance();
    // Zero stands for "not seen yet", which is why the frame numbers are checked against 0 below.
    uint64_t configAt = 0, tablesAt = 0, soundAt = 0;
    // Keeps the first frame in which the asset was present; later calls leave the number as it is.
    auto note = [](uint64_t& at, bool loaded) {
        if (loaded && at == 0) at = eng::Time::FrameCount();
    };
    // The condition also does the recording, so each arrival is noted while the frames run. It
    // ends the run at the sound player, the last of the chain.
    ASSERT_TRUE(game.H().RunUntil(
        [&] {
            note(configAt, Config::Instance() != nullptr);
            note(tablesAt, Quilmar::Tables::Instance() != nullptr);
            note(soundAt, SoundPlayer::Instance() != nullptr);
            return soundAt != 0;
        },
        200));
    // A zero here would make the lower bounds below far too easy to meet, so the test stops first.
    ASSERT_NE(configAt, 0u);
    // With Config at frame N, Tables may come at N+4 at the earliest and SoundPlayer at N+8.
    // Requests sent together would arrive closer than that and fail. Extra frames between the
    // steps are allowed.
    EXPECT_GE(tablesAt, configAt + kLatency);
    EXPECT_GE(soundAt, tablesAt + kLatency);
}

TEST(GameRootStartUp, KeepsTheCoverUpUntilTheStageIsReadyAndLiftsItTwoSecondsAfterTheScreensOpened) {
    Game game;
    game.StartBoot();
    ASSERT_TRUE(game.H().RunUntil([&] { return GameRoot::LoadComplete; }, 120));
    // The frame of the save: the scene is requested under the cover.
    EXPECT_TRUE(game.CoverUp());
    // No game scene exists yet in this frame, so the cover is up before there is anything to hide.
    EXPECT_EQ(game.Tycoon(), nullptr);
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() != nullptr; }, 60));
    // Taken in the frame where the scene's mode is first seen. The two seconds count from here and
    // not from the stage's arrival, which comes later under the same cover.
    const double screensOpenedAt = eng::Time::UnscaledTimeSinceStart();
    ASSERT_TRUE(game.RunUntilStage(60));
    EXPECT_TRUE(game.CoverUp()) << "the stage arrived after the cover was lifted";
    // Stops 0.05 s short of the lift; the 0.1 s run below then ends at about 2.05 s. The two
    // checks thus hold the lift between 1.95 s and 2.05 s.
    game.H().RunUntil([&] { return eng::Time::UnscaledTimeSinceStart() >= screensOpenedAt + 1.95; }, 200);
    EXPECT_TRUE(game.CoverUp());
    game.H().RunSeconds(0.1);
    EXPECT_FALSE(game.CoverUp());
}

TEST(GameRootStartUp, GrantsTheFirstRunOnceAndNotAgainOnTheNextStart) {
    // Declared outside the block so that the bytes outlive the first game, which is destroyed
    // before the second one is made.
    std::vector<uint8_t> saved;
    {
        Game game;
        ASSERT_TRUE(game.BootToStage());
        UserDataSystem& data = game.Data();
        // This record is what the second start is checked against as well: it must still be 1
        // there, not 2.
        EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::Init), 1);
        EXPECT_EQ(game.Mode().GetMoney().Value(), 100);
        EXPECT_EQ(data.HUDMoney.Value(), 100);
        std::vector<int32_t> facilities;
        for (const auto& f : game.Mode().GetStageData().StageFacilityDataList) {
            facilities.push_back(f->FacilityIdx);
            EXPECT_FALSE(f->IsOpen);
        }
        // The order counts too: the records are compared in list order, which is not sorted by
        // index.
        EXPECT_EQ(facilities, (std::vector<int32_t>{1000, 1, 101, 102, 2, 1001, 5, 1002, 6}));
        const auto& upgrades = game.Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
        // The size is asserted before the list is indexed, here and for upgrades[0] further down.
        ASSERT_EQ(upgrades.Count(), 13u);
        for (size_t i = 0; i < upgrades.Count(); ++i) {
            // Upgrade numbers start at 1 while the list starts at 0, so entry 0 holds upgrade 1
            // and entry 12 holds upgrade 13.
            EXPECT_EQ(upgrades[i]->UpgradeIdx, static_cast<int32_t>(i + 1));
            EXPECT_EQ(upgrades[i]->StageIdx, 1);
            EXPECT_FALSE(upgrades[i]->IsBuyCheckProperty.Value());
        }
        EXPECT_EQ(game.CountLog("GameRoot: first-run grant"), 1);
        // Play on a little, then leave: the save keeps what was granted and spent.
        game.Mode().SetMoney(eng::BigInteger(37));
        // Marks upgrade 1 as bought. The money was set just before, and the next start expects the
        // same 37, so this call must not charge for the upgrade.
        upgrades[0]->UpgradeGet();
        // Going to the background writes the save, so it has to come before the bytes are read.
        game.GoToBackground();
        saved = game.SaveBytes();
    }
    Game again({.save = saved});
    ASSERT_TRUE(again.BootToStage());
    EXPECT_EQ(again.CountLog("first-run grant"), 0);
    EXPECT_EQ(again.Data().GetRecordCount(Config::RecordCountKeys::Init), 1);
    // A repeated grant would show here as a sum other than 37, such as the 100 of the first run.
    EXPECT_EQ(again.Mode().GetMoney().Value(), 37);
    const auto& upgrades = again.Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
    // Still 13: records appended a second time would give 26.
    ASSERT_EQ(upgrades.Count(), 13u);
    EXPECT_TRUE(upgrades[0]->IsBuyCheckProperty.Value());
}

TEST(GameRootStartUp, LogsEachStepOnceAndBindsTheJoystickHalfASecondLater) {
    Game game;
    ASSERT_TRUE(game.BootToStage());
    // The joystick line is logged by a step delayed by half a second; without this wait its count
    // would still be 0.
    game.H().RunSeconds(1.0);
    // Each line must appear exactly once, so a step run twice fails as well as a skipped one. The
    // order of the lines is not checked.
    for (const char* step :
         {"GameStart: asset loader ready", "GameRoot: start-up began",
          "GameRoot: start time 2024-03-05 12:00:00", "settings asset 'Config' loaded",
          "settings asset 'Tables' loaded", "settings asset 'SoundPlayer' loaded",
          "GameRoot: loading cover ready", "GameRoot: save read (stage 1)",
          "GameRoot: game scene 'InGameTycoon' loading", "SceneSystem: scene 'InGameTycoon' loaded",
          "InGameTycoon: stage 'InGame1_1' arrived", "GameRoot: first-run grant", "GameRoot: systems created",
          "GameRoot: joystick bound, music on"}) {
        EXPECT_EQ(game.CountLog(step), 1) << step;
    }
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Error), 0);
    ASSERT_NE(game.Root()->GetJoyStick(), nullptr);
    EXPECT_EQ(game.Root()->GetJoyStick()->Player(), game.Tycoon()->GetPlayer());
    ASSERT_NE(SoundPlayer::Instance()->BGMSourceNow(), nullptr);
    EXPECT_TRUE(SoundPlayer::Instance()->BGMSourceNow()->IsPlaying());
    // The debug console starts switched off.
    EXPECT_FALSE(game.Root()->DebugConsoleObj->ActiveSelf());
}

TEST(GameRootStartUp, AppliesTheSavedSoundOptionsAtStart) {
    std::vector<uint8_t> saved;
    {
        Game game;
        ASSERT_TRUE(game.BootToStage());
        // Both options are changed in the user data alone; the second game can learn of them only
        // through the save.
        game.Data().Bgm = false;
        game.Data().Effect = false;
        game.GoToBackground();
        saved = game.SaveBytes();
    }
    Game again({.save = saved});
    ASSERT_TRUE(again.BootToStage());
    // Runs past the half-second step that starts the music, so that there is a source to look at.
    again.H().RunSeconds(0.6);
    eng::audio::AudioSource* music = SoundPlayer::Instance()->BGMSourceNow();
    ASSERT_NE(music, nullptr);
    // Music switched off is muted, not stopped: the source goes on playing without sound.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(SoundPlayer::Instance()->SoundOn());
}

// The joystick of a game scene that registers later than the start-up's delayed step still gets its
// player: the registration binds it too.
TEST(GameRootStartUp, BindsTheJoystickWhenTheModeRegistersAfterTheDelayedStep) {
    Game game({.assetLatencyFrames = 45});  // the scene arrives 0.75 s after it was requested
    game.StartBoot();
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() != nullptr; }, 900));
    // Guards the premise of the test: if the mode had come before the delayed step, the binding
    // checked below could be that step's work.
    ASSERT_EQ(game.CountLog("GameRoot: joystick bound, music on"), 1) << "the delayed step has not run yet";
    ASSERT_NE(game.Root()->GetJoyStick(), nullptr);
    // Checked first because two null players would also pass the comparison below.
    EXPECT_NE(game.Root()->GetJoyStick()->Player(), nullptr);
    EXPECT_EQ(game.Root()->GetJoyStick()->Player(), game.Tycoon()->GetPlayer());
}

// What a broken assets folder does to the start-up: a settings asset or the root is essential and
// stops it with a message (and a quit request, so the executable ends); the cover is not, and the game
// starts without it.
TEST(GameRootStartUp, StopsWithAMessageWhenAnEssentialAssetIsMissingAndStartsWithoutACover) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> edit;
        const char* errorNames;  // the address the error line names
        bool starts;
    };
    // The first four cases must stop the start-up and the last two must not. The damage is of two
    // kinds: an address taken away, or a file whose content is replaced.
    const Case cases[] = {
        {"Config missing", [](const std::string& r) { shell_test::RemoveAddress(r, "Config"); }, "'Config'",
         false},
        {"Tables missing", [](const std::string& r) { shell_test::RemoveAddress(r, "Tables"); }, "'Tables'",
         false},
        {"SoundPlayer broken",
         [](const std::string& r) { shell_test::ReplaceFile(r, "SoundPlayer", "{oops"); }, "'SoundPlayer'",
         false},
        {"root template missing", [](const std::string& r) { shell_test::RemoveAddress(r, "GameRoot"); },
         "'GameRoot'", false},
        {"cover template missing",
         [](const std::string& r) { shell_test::RemoveAddress(r, "UI/Page/LoadingBasic"); },
         "UI/Page/LoadingBasic", true},
        {"cover without its component",
         [](const std::string& r) {
             // Unlike the "{oops" above, this is well-formed JSON, so it is the absent component
             // that makes the cover unusable.
             shell_test::ReplaceFile(r, "UI/Page/LoadingBasic", R"({"name": "Empty"})");
         },
         "UI/Page/LoadingBasic", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game({.editAssets = c.edit});
        game.StartBoot();
        if (c.starts) {
            ASSERT_TRUE(game.BootToStage());
            EXPECT_EQ(game.Cover(), nullptr);
            // The missing cover is logged as an error but leaves StartUpError empty, since that
            // text is kept for failures that end the start-up.
            EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, c.errorNames));
            EXPECT_TRUE(GameRoot::StartUpError().empty());
            // Without a cover the stage flow still runs: the cover-lift step and the next stage.
            game.H().RunSeconds(2.5);
            game.Root()->InGameSystem().NextGameStage(false);
            // The seed money of stage 2 is 500, so reaching it shows that the move got as far as
            // the new scene without a cover.
            ASSERT_TRUE(game.H().RunUntil([&] { return game.Mode().GetMoney().Value() == 500; }, 120));
            continue;
        }
        // The stopping cases are awaited through the error text, because they do not reach a stage
        // to wait for.
        ASSERT_TRUE(game.H().RunUntil([] { return !GameRoot::StartUpError().empty(); }, 300));
        EXPECT_NE(GameRoot::StartUpError().find(c.errorNames), std::string::npos) << GameRoot::StartUpError();
        EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "Start-up stopped"));
        EXPECT_TRUE(game.H().GetEngine().QuitRequested());
        EXPECT_FALSE(GameRoot::LoadComplete);
        // Further frames give a start-up that had only paused the chance to go on; neither a game
        // scene nor a save file may appear.
        game.H().RunFrames(30);
        EXPECT_EQ(game.Tycoon(), nullptr);
        EXPECT_FALSE(eng::Files::Exists(game.SavePath()));
    }
}

}  // namespace
