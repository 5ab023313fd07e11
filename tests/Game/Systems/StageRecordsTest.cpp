// The stage's facility and upgrade records that the first-run grant and the stage moves build.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Table/Define/StageFacilityInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"
#include "support/RowFromJson.h"

namespace {

using testing_support::RowFromJson;

// Stage 2's rows come between stage 1's and a later stage 2 row, so table order shows.
Quilmar::StageFacilityInfo FacilityRows() {
    // The three lists go together by position. The second key is the row's place within its stage,
    // not its facility index: ("2", "1") leads to facility 104.
    Quilmar::StageFacilityInfo table;
    table.SetFirstKey({"1", "2", "2", "1", "2"});
    table.SetSecondKey({"0", "0", "1", "1", "2"});
    table.SetDataList({RowFromJson<Quilmar::StageFacilityInfoData>({{"stageidx", 1}, {"facilityidx", 1000}}),
                       RowFromJson<Quilmar::StageFacilityInfoData>({{"stageidx", 2}, {"facilityidx", 1000}}),
                       RowFromJson<Quilmar::StageFacilityInfoData>({{"stageidx", 2}, {"facilityidx", 104}}),
                       RowFromJson<Quilmar::StageFacilityInfoData>({{"stageidx", 1}, {"facilityidx", 1}}),
                       RowFromJson<Quilmar::StageFacilityInfoData>({{"stageidx", 2}, {"facilityidx", 3}})});
    table.Load();
    return table;
}

Quilmar::UpgradeInfo UpgradeRows() {
    Quilmar::UpgradeInfo table;
    // Stage 2 lists upgrade 7 before upgrade 3, so records sorted by index would come out in a
    // different order from records in table order.
    table.SetFirstKey({"1", "2", "2", "1"});
    table.SetSecondKey({"1", "7", "3", "2"});
    table.SetDataList(
        {RowFromJson<Quilmar::UpgradeInfoData>({{"stageidx", 1}, {"upgrade_idx", 1}, {"upgrade_type", 3}}),
         RowFromJson<Quilmar::UpgradeInfoData>({{"stageidx", 2}, {"upgrade_idx", 7}, {"upgrade_type", 5}}),
         RowFromJson<Quilmar::UpgradeInfoData>({{"stageidx", 2}, {"upgrade_idx", 3}, {"upgrade_type", 9}}),
         RowFromJson<Quilmar::UpgradeInfoData>({{"stageidx", 1}, {"upgrade_idx", 2}, {"upgrade_type", 1}})});
    table.Load();
    return table;
}

// Runs the record builders of both systems on a loaded save. The systems are given the save
// declared above them, and the tests look at its lists directly and then at whether a save file
// was written.
class StageRecords : public testing::Test {
  protected:
    void SetUp() override { data.Load(); }
    IUserDataMode& Mode() { return *data.CurMode(); }
    // Whether a debounced save was requested: it is written once 0.3 s have passed.
    // The owner's per-frame step runs as the game root runs it.
    bool SaveWritten() {
        // Thirty frames at 60 a second are half a second, comfortably past the 0.3 s. They run one
        // by one because Update has to get its turn after each frame.
        for (int frame = 0; frame < 30; ++frame) {
            h.RunFrames(1);
            data.Update();
        }
        // The file's existence is the only evidence, so the answer means something just for the
        // first save in a test. Once written, the file would satisfy any later call too.
        return eng::Files::Exists(data.GetSaveFilePath());
    }
    testing_support::Harness h;
    UserDataSystem data;
    FacilitySystem facilities{data};
    UpgradeSystem upgrades{data};
};

TEST_F(StageRecords, FacilityRecordsAreRebuiltInTableOrderInTheSameList) {
    const Quilmar::StageFacilityInfo table = FacilityRows();
    // Taken by reference before the call. The address check below shows that the reads after it
    // still look at the list the save uses, as would any other holder of that reference.
    auto& list = Mode().GetStageData().StageFacilityDataList;
    const auto* listObject = &list;
    // A leftover that differs from a new record in every field: open, with 20 money and a capacity
    // count of 3. If it were kept or reused, the checks below would show it.
    list.push_back(std::make_shared<FacilityData>(1, eng::BigInteger(20), true, 3));
    facilities.CreateStageFacility(2, &table);
    EXPECT_EQ(&Mode().GetStageData().StageFacilityDataList, listObject);
    ASSERT_EQ(list.size(), 3u);
    // Facility indexes of stage 2 in row order. They are not ascending, so sorting would be
    // noticed, and the stage 1 row between the last two has to be skipped.
    const int32_t expected[] = {1000, 104, 3};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->FacilityIdx, expected[i]);
        EXPECT_FALSE(list[i]->IsOpen);
        EXPECT_EQ(list[i]->MoneyCount, 0);
        EXPECT_EQ(list[i]->CapacityCountProperty.Value(), 0);
    }
    EXPECT_TRUE(SaveWritten());
    // A stage without rows ends with no records.
    facilities.CreateStageFacility(9, &table);
    EXPECT_TRUE(list.empty());
}

TEST_F(StageRecords, UpgradeRecordsAreBuiltForAStageWithoutAny) {
    const Quilmar::UpgradeInfo table = UpgradeRows();
    auto& list = Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
    // This record is bought and belongs to stage 1. Since stage 2 has no record yet, the list is
    // rebuilt and this one is dropped, which the count of 2 and the last HasStageUpgradeData check
    // confirm.
    list.Add(std::make_shared<UpgradeData>(1, 3, 1, true));  // the stage left behind
    upgrades.StageSetUpgradeData(2, &table);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0]->UpgradeIdx, 7);
    EXPECT_EQ(list[0]->UpgradeType, 5);
    EXPECT_EQ(list[1]->UpgradeIdx, 3);
    EXPECT_EQ(list[1]->UpgradeType, 9);
    for (const auto& u : list) {
        EXPECT_EQ(u->StageIdx, 2);
        // New records start unbought, even though the record they replace was bought.
        EXPECT_FALSE(u->IsBuyCheckProperty.Value());
    }
    EXPECT_TRUE(upgrades.HasStageUpgradeData(2));
    EXPECT_FALSE(upgrades.HasStageUpgradeData(1));
    EXPECT_TRUE(SaveWritten());
}

// Any record of the stage keeps the list as it is, bought flags and other stages' records included.
TEST_F(StageRecords, UpgradeRecordsOfTheStageAreKept) {
    const Quilmar::UpgradeInfo table = UpgradeRows();
    auto& list = Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
    list.Add(std::make_shared<UpgradeData>(9, 4, 3, false));
    // Stage 1 has rows for upgrades 1 and 2 but only a record for 2. One record is enough to count
    // as present, so upgrade 1 is not filled in and the count stays at 2.
    list.Add(std::make_shared<UpgradeData>(2, 1, 1, true));
    const auto kept = list[1];
    upgrades.StageSetUpgradeData(1, &table);
    ASSERT_EQ(list.Count(), 2u);
    // Compares the shared pointers, so a rebuilt record with equal values would fail.
    EXPECT_EQ(list[1], kept);
    EXPECT_TRUE(kept->IsBuyCheckProperty.Value());
    // A save is requested even when the list was left as it was.
    EXPECT_TRUE(SaveWritten());
}

// Stands outside the fixture because its SetUp would load the save.
TEST(StageRecordsBeforeLoad, ChangeNothingWithoutALoadedSave) {
    testing_support::Harness h;
    UserDataSystem data;  // not loaded: no current data set
    FacilitySystem facilities{data};
    UpgradeSystem upgrades{data};
    // Both tables have rows for stage 1, so the lists stay empty because no save is loaded, not
    // for want of rows.
    const Quilmar::StageFacilityInfo facilityTable = FacilityRows();
    const Quilmar::UpgradeInfo upgradeTable = UpgradeRows();
    facilities.CreateStageFacility(1, &facilityTable);
    upgrades.StageSetUpgradeData(1, &upgradeTable);
    // MainData can be reached without a load, which lets the test look at the lists that the calls
    // could have filled.
    EXPECT_TRUE(data.MainData().GetStageData().StageFacilityDataList.empty());
    EXPECT_EQ(data.MainData().GetUpgradeGroupData().StageUpgradeCollectionList.Count(), 0u);
    EXPECT_FALSE(upgrades.HasStageUpgradeData(1));
}

}  // namespace
