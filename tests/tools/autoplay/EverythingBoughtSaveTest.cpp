// The save of a player who has bought everything on a stage: written through the game's own boot and
// save owner, then played by the next boot on the same folder with the stage set up accordingly.
#include <gtest/gtest.h>

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/CarryCasher.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/StageFacilityRow.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "autoplay/EverythingBoughtSave.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

using autoplay::HeadlessGame;

constexpr int32_t kTransport = static_cast<int32_t>(UpgradeSystem::UpgradeType::AddTransportStaff);

// Both boots of a test use the same folder, which is how the save written by the first reaches the
// second. The last value is the seed, fixed at 1.
HeadlessGame::Settings On(const testing_support::TempFolder& folder, int32_t stage) {
    return {testing_support::Harness::AssetsDir(), folder.Root(), stage, 1};
}

TEST(EverythingBoughtSave, ALaterStagePlaysWithEveryFacilityOpenAndEveryWorkerHired) {
    testing_support::TempFolder folder;
    std::string error;
    // True hires the transport workers too; the next test passes false and expects just that
    // upgrade type unbought.
    ASSERT_EQ(autoplay::WriteEverythingBoughtSave(On(folder, 2), true, &error),
              HeadlessGame::Booted::Playable)
        << error;

    HeadlessGame::Settings settings = On(folder, 2);
    settings.playSavedGame = true;
    HeadlessGame game(settings);
    ASSERT_EQ(game.Boot(&error), HeadlessGame::Booted::Playable) << error;
    IUserDataMode& mode = *game.Data()->CurMode();
    EXPECT_EQ(mode.GetStageData().StageIdx, 2);
    EXPECT_EQ(mode.GetMoney().Value(),
              eng::BigInteger(Quilmar::Tables::Find<Quilmar::StageInfo>()->GetData(2)->seedmoney_value()))
        << "the move's seed money, once: buying everything cost nothing";
    // Counted here and compared below with the next opening order, so the saved progress has to
    // agree with the facilities the stage really built.
    int facilities = 0;
    for (const auto& f : game.Stage()->FacilityList) {
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->IsOpenFacility()) << f->FacilityIdx();
        ++facilities;
    }
    EXPECT_EQ(mode.GetStageData().NextFacilityOpenOrderProperty.Value(), facilities)
        << "no unlock spot is next";
    for (const auto& upgrade : mode.GetUpgradeGroupData().StageUpgradeCollectionList)
        EXPECT_TRUE(upgrade->IsBuyCheckProperty.Value()) << "upgrade type " << upgrade->UpgradeType;
    int transportWorkers = 0;
    for (int i = 0; i < 120; ++i) game.RunFrame();  // the stage's delayed start hires them
    // The list can hold other kinds of worker, so the cast picks out the transport ones. It also
    // gives null for a null entry, which is then skipped before its scene object is asked for.
    for (const auto& w : game.Stage()->activeCashers)
        if (dynamic_cast<CarryCasher*>(w.Get()) && w->GetSceneObject().ActiveSelf()) ++transportWorkers;
    EXPECT_GT(transportWorkers, 0);
}

TEST(EverythingBoughtSave, TransportWorkersCanBeLeftUnhired) {
    testing_support::TempFolder folder;
    std::string error;
    ASSERT_EQ(autoplay::WriteEverythingBoughtSave(On(folder, 1), false, &error),
              HeadlessGame::Booted::Playable)
        << error;
    // What the file holds, read as the game reads it.
    eng::Files::SetDataDir(folder.Root());
    // Load() is given no path, so the data folder has to be set before it is called.
    UserDataSystem data;
    data.Load();
    // Set back before the next ASSERT, which would leave the test at once on failure and keep the
    // folder setting for whatever runs next.
    eng::Files::SetDataDir("");
    ASSERT_TRUE(data.CurMode());
    int bought = 0;
    for (const auto& upgrade : data.CurMode()->GetUpgradeGroupData().StageUpgradeCollectionList) {
        // One comparison checks both sides: transport upgrades must be unbought and all other
        // types bought.
        EXPECT_EQ(upgrade->IsBuyCheckProperty.Value(), upgrade->UpgradeType != kTransport)
            << "upgrade type " << upgrade->UpgradeType;
        bought += upgrade->IsBuyCheckProperty.Value();
    }
    // Without this an empty list would pass, since the loop would check nothing.
    EXPECT_GT(bought, 0);
    int stageFacilities = 0;
    // The list may have records that are not facilities of stage 1. Those without a row for that
    // stage are passed over, and the count afterwards proves that some were checked.
    for (const auto& record : data.CurMode()->GetStageData().StageFacilityDataList)
        if (FindStageFacilityRow(1, record->FacilityIdx)) {
            EXPECT_TRUE(record->IsOpen) << record->FacilityIdx;
            ++stageFacilities;
        }
    EXPECT_GT(stageFacilities, 0);
}

TEST(EverythingBoughtSave, AStageTheGameDoesNotHaveIsSaidSo) {
    testing_support::TempFolder folder;
    std::string error;
    // A missing stage has a result of its own, so a caller can tell it from other failed boots
    // without reading the message.
    EXPECT_EQ(autoplay::WriteEverythingBoughtSave(On(folder, 6), true, &error),
              HeadlessGame::Booted::NoSuchStage);
    EXPECT_EQ(error, "the game has no stage 6");
}

}  // namespace
