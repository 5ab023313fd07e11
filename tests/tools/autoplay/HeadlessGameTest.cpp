// The driver's boot of the real game: a fresh player on stage 1, and a fresh save on a later stage
// written through the game's own save owner, which the game's start-up turns into that stage's start.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "autoplay/DataFolder.h"
#include "tools/autoplay/AutoplayTestKit.h"

namespace {

TEST(HeadlessGameBoot, AFreshPlayerOnStageOneGetsTheFirstRunStartAndAPlayableStage) {
    autoplay_test::Booted booted(1);
    // A failed ASSERT returns from the test at once, so the pointers dereferenced below are
    // reached only after a boot that ended playable.
    ASSERT_TRUE(booted.playable) << booted.error;
    autoplay::HeadlessGame& game = booted.game;
    IUserDataMode& mode = *game.Data()->CurMode();
    EXPECT_EQ(mode.GetStageData().StageIdx, 1);
    EXPECT_EQ(mode.GetMoney().Value(), eng::BigInteger(100)) << "the first-run grant";
    EXPECT_FALSE(mode.GetStageData().StageFacilityDataList.empty()) << "stage 1's facility records";
    // Compares object identity: the stick has to push the very otter that the driver reads
    // positions from.
    EXPECT_EQ(game.Stick()->Player(), game.Player());
    // The pointer is tested first, so a cover that does not exist counts as not shown and is never
    // dereferenced.
    EXPECT_FALSE(game.Root()->Loading.Get() && game.Root()->Loading->IsShown())
        << "the cover takes every touch";
    EXPECT_TRUE(std::filesystem::exists(booted.folder.Path("otter-shop.log")))
        << "the game logs into its folder";
    EXPECT_LT(game.Seconds(), 10) << "play begins within seconds of the start";
}

TEST(HeadlessGameBoot, ALaterStageStartsWithItsSeedMoneyAndRecordsOnce) {
    // Each pass boots its own game, which is destroyed at the end of the pass, so stage 5 starts
    // without anything stage 2 left in it. A failed ASSERT for stage 2 leaves the whole test and
    // stage 5 is not tried.
    for (int32_t stage : {2, 5}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        autoplay_test::Booted booted(stage);
        ASSERT_TRUE(booted.playable) << booted.error;
        UserDataSystem& data = *booted.game.Data();
        IUserDataMode& mode = *data.CurMode();
        // The expected money comes from the stage table, so retuning a stage's seed money does not
        // break this test.
        const Quilmar::StageInfoData* row = Quilmar::Tables::Find<Quilmar::StageInfo>()->GetData(stage);
        ASSERT_TRUE(row);
        EXPECT_EQ(mode.GetStageData().StageIdx, stage);
        EXPECT_EQ(mode.GetMoney().Value(), eng::BigInteger(row->seedmoney_value()));
        EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::StartStage, stage), 1) << "credited once";
        EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::Init), 0) << "no first-run grant past stage 1";
        EXPECT_TRUE(booted.game.Root()->UpgradeSystem().HasStageUpgradeData(stage));
        EXPECT_FALSE(mode.GetStageData().StageFacilityDataList.empty());
        // Only the suffix follows the stage: stage 5 must have loaded "InGame1_5".
        EXPECT_EQ(booted.game.Stage()->GetSceneObject().Name(), "InGame1_" + std::to_string(stage));
    }
}

TEST(HeadlessGameBoot, AStageTheGameDoesNotHaveIsSaidSo) {
    testing_support::TempFolder folder;
    // Built directly because the test needs Boot's own result. The folder is declared first, so it
    // outlives the game that uses it.
    autoplay::HeadlessGame game({testing_support::Harness::AssetsDir(), folder.Root(), 6, 1});
    std::string error;
    EXPECT_EQ(game.Boot(&error), autoplay::HeadlessGame::Booted::NoSuchStage);
    EXPECT_EQ(error, "the game has no stage 6");
}

TEST(DataFolder, AGivenFolderIsMadeWhenMissingAndRefusedWhenItHoldsASave) {
    testing_support::TempFolder root;
    std::string error;
    // Two levels deep, and the test creates neither, so Open has to make the parent as well.
    const std::string fresh = root.Path("runs/one");
    std::optional<autoplay::DataFolder> made = autoplay::DataFolder::Open(fresh, &error);
    ASSERT_TRUE(made) << error;
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_FALSE(made->Temporary());

    root.Write("played/Master.dat", "someone's progress");
    // A refusal is an empty optional, with the reason left in the error string.
    EXPECT_FALSE(autoplay::DataFolder::Open(root.Path("played"), &error));
    EXPECT_NE(error.find("already holds a save (Master.dat)"), std::string::npos) << error;
    // Refusing must also leave the player's file where it was.
    EXPECT_TRUE(std::filesystem::exists(root.Path("played/Master.dat")));
}

TEST(DataFolder, ATemporaryFolderGoesAwayUnlessKept) {
    // Declared outside the inner block because the paths are checked after both folder objects are
    // gone.
    std::string gone, kept;
    {
        std::optional<autoplay::DataFolder> a = autoplay::DataFolder::Open("", nullptr);
        std::optional<autoplay::DataFolder> b = autoplay::DataFolder::Open("", nullptr);
        ASSERT_TRUE(a && b);
        // Both are open at the same time, so a shared path would mix two runs' saves.
        EXPECT_NE(a->Path(), b->Path());
        gone = a->Path();
        kept = b->Path();
        EXPECT_TRUE(std::filesystem::is_directory(gone));
        // Only b is kept; a shows what the destructor does by default.
        b->Keep();
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    // Once kept, the folder is no longer removed by its owner, so the test clears it away itself.
    std::filesystem::remove_all(kept);
}

}  // namespace
