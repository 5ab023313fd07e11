// The live records' find-or-append operations and their notifications.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Game/Data/NoticeData.h"
#include "Game/Data/PlayerData.h"
#include "Game/Data/StageData.h"
#include "Game/Data/StageFishUpgradeData.h"
#include "Game/Data/UpgradeGroupData.h"
#include "Game/Data/UserDataEvent.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "support/RowFromJson.h"

namespace {

using testing_support::RowFromJson;

TEST(StageDataRecords, FindFacilityDataAppendsOnceAndPrefersTheEarlierRecord) {
    StageData stage;
    stage.StageFacilityDataList.push_back(std::make_shared<FacilityData>(5, 10, true, 2));
    // Same index, different contents: a search that took the last match would return this one.
    stage.StageFacilityDataList.push_back(std::make_shared<FacilityData>(5, 0, false, 0));

    EXPECT_EQ(stage.FindFacilityData(5), stage.StageFacilityDataList[0]);
    // Index 101 is absent, so the lookup itself appends a closed, unpaid record and the list grows
    // from 2 to 3.
    const auto created = stage.FindFacilityData(101);
    ASSERT_EQ(stage.StageFacilityDataList.size(), 3u);
    EXPECT_EQ(created->FacilityIdx, 101);
    EXPECT_FALSE(created->IsOpen);
    EXPECT_EQ(created->MoneyCount, 0);
    EXPECT_EQ(created->CapacityCountProperty.Value(), 0);
    // The second lookup has to find the record just made; another append would give a new pointer
    // and a size of 4.
    EXPECT_EQ(stage.FindFacilityData(101), created);
    EXPECT_EQ(stage.StageFacilityDataList.size(), 3u);
}

TEST(StageDataRecords, FindFishFacilityDataGoesThroughTheFishRow) {
    Quilmar::FishInfo fish;
    // The key equals the row's idx, so fish 7 can be found and fish 8 cannot.
    fish.SetFirstKey({"7"});
    fish.SetDataList({RowFromJson<Quilmar::FishInfoData>({{"idx", 7}, {"fish_facility_idx", 1003}})});
    fish.Load();
    StageData stage;

    EXPECT_EQ(stage.FindFishFacilityData(8, &fish), nullptr);    // no row
    EXPECT_EQ(stage.FindFishFacilityData(7, nullptr), nullptr);  // no table
    // Failed lookups must not leave records behind, or the list would fill with facilities no fish
    // has.
    EXPECT_TRUE(stage.StageFacilityDataList.empty());
    const auto record = stage.FindFishFacilityData(7, &fish);
    ASSERT_TRUE(record);
    // The record carries the facility index from the row, 1003, not the fish index 7 that was
    // asked for.
    EXPECT_EQ(record->FacilityIdx, 1003);
    EXPECT_EQ(stage.FindFishFacilityData(7, &fish), record);
    EXPECT_EQ(stage.StageFacilityDataList.size(), 1u);
}

TEST(StageDataRecords, SetStageIdxEmptiesAndResetsEvenForTheSameIndex) {
    StageData stage;
    stage.FindFacilityData(1);
    // A value other than 0, so that the reset is a real change and gives a notice.
    stage.NextFacilityOpenOrderProperty.SetValue(3);
    std::vector<int32_t> orders;
    // Subscribed after the 3 was set, and the expected list shows that this current value is not
    // delivered: otherwise it would read {3, 0}.
    auto subscription =
        stage.NextFacilityOpenOrderProperty.Subscribe([&](int32_t v) { orders.push_back(v); }, true);
    // An early return for an unchanged index would leave the facility and the open order in place.
    stage.SetStageIdx(1);
    EXPECT_TRUE(stage.StageFacilityDataList.empty());
    EXPECT_EQ(stage.StageIdx, 1);
    stage.SetStageIdx(2);  // open order already 0: no second notice
    EXPECT_EQ(stage.StageIdx, 2);
    EXPECT_EQ(orders, (std::vector<int32_t>{0}));
}

TEST(UpgradeGroupDataRecords, FindUpgradeDataReusesAnyStageThenBuildsFromTheRow) {
    Quilmar::UpgradeInfo table;
    table.SetFirstKey({"2"});
    table.SetSecondKey({"4"});
    table.SetDataList(
        {RowFromJson<Quilmar::UpgradeInfoData>({{"stageidx", 2}, {"upgrade_idx", 4}, {"upgrade_type", 6}})});
    table.Load();
    UpgradeGroupData group;
    // Index 9 has no row in the table, so finding it proves that the held records are searched
    // before the table. It is added before the observer, which therefore does not count it.
    group.StageUpgradeCollectionList.Add(std::make_shared<UpgradeData>(9, 1, 1, true));  // an earlier stage
    int added = 0;
    auto subscription = group.StageUpgradeCollectionList.ObserveAdd([&](size_t, const auto&) { ++added; });

    // Asked for stage 2, yet the stage 1 record is returned: held records match by upgrade index
    // alone.
    EXPECT_EQ(group.FindUpgradeData(9, 2, &table), group.StageUpgradeCollectionList[0]);
    EXPECT_EQ(group.FindUpgradeData(5, 2, &table), nullptr);  // no row for (2, 5)
    // Upgrade 4 exists only under stage 2, so the stage matters once a record has to be built from
    // the table.
    EXPECT_EQ(group.FindUpgradeData(4, 3, &table), nullptr);  // the row is stage 2's
    EXPECT_EQ(added, 0);

    const auto created = group.FindUpgradeData(4, 2, &table);
    ASSERT_TRUE(created);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(created->UpgradeIdx, 4);
    EXPECT_EQ(created->UpgradeType, 6);
    EXPECT_EQ(created->StageIdx, 2);
    // A record built from a row starts as not bought; buying is a separate step.
    EXPECT_FALSE(created->IsBuyCheckProperty.Value());
    // Now the held record is found, so the observer's count stays at 1.
    EXPECT_EQ(group.FindUpgradeData(4, 2, &table), created);
    EXPECT_EQ(added, 1);
}

TEST(UpgradeGroupDataRecords, UpgradeGetNotifiesOnlyTheFirstTime) {
    UpgradeData upgrade(1, 2, 3, false);
    int notices = 0;
    auto subscription = upgrade.IsBuyCheckProperty.Subscribe([&](bool) { ++notices; }, true);
    upgrade.UpgradeGet();
    upgrade.UpgradeGet();
    EXPECT_TRUE(upgrade.IsBuyCheckProperty.Value());
    // The second call sets true over true, which is no change. A count of 1 also shows that the
    // initial false was not delivered on subscribing.
    EXPECT_EQ(notices, 1);
}

// Setters copy into the held objects, so references and subscriptions taken before stay live.
TEST(UserDataModeRecords, SettersKeepTheHeldObjectsAndNotify) {
    UserDataEvent mode;  // the event set is the main set's layout
    IUserDataMode& m = mode;
    // Taken before the setters run, to be compared by address afterwards. A setter that swapped
    // the object would leave this reference and the subscriptions below on the old one.
    StageData& stage = m.GetStageData();
    EXPECT_EQ(stage.StageIdx, 1);
    EXPECT_EQ(m.GetLastLoginTime().Ticks(), 0);
    EXPECT_EQ(m.GetCurPlayDateTime().Ticks(), 0);
    std::vector<int32_t> orders;
    auto orderSub =
        stage.NextFacilityOpenOrderProperty.Subscribe([&](int32_t v) { orders.push_back(v); }, true);
    int upgradeAdds = 0;
    auto addSub = m.GetUpgradeGroupData().StageUpgradeCollectionList.ObserveAdd(
        [&](size_t, const auto&) { ++upgradeAdds; });

    // Each field set here differs from the held stage, so a field the setter failed to copy would
    // show.
    StageData other;
    other.StageIdx = 3;
    other.NextFacilityOpenOrderProperty.SetValue(2);
    other.FindFacilityData(101);
    m.SetStageData(other);
    UpgradeGroupData upgrades;
    upgrades.StageUpgradeCollectionList.Add(std::make_shared<UpgradeData>(1, 2, 3, false));
    upgrades.StageUpgradeCollectionList.Add(std::make_shared<UpgradeData>(2, 2, 3, true));
    m.SetUpgradeGroupData(upgrades);
    m.SetBoostTime(30);

    EXPECT_EQ(&m.GetStageData(), &stage);
    EXPECT_EQ(stage.StageIdx, 3);
    // Comparing vectors of shared pointers compares addresses: the list is copied but its records
    // are not, so a change to a record is seen from both stages.
    EXPECT_EQ(stage.StageFacilityDataList, other.StageFacilityDataList);  // the same shared records
    EXPECT_EQ(orders, (std::vector<int32_t>{2}));
    // Two upgrades copied in give two add notices, so the observer on the held list hears of each.
    EXPECT_EQ(upgradeAdds, 2);
    EXPECT_EQ(m.GetUpgradeGroupData().StageUpgradeCollectionList[1], upgrades.StageUpgradeCollectionList[1]);
    EXPECT_EQ(m.GetBoostTime().Value(), 30);
}

}  // namespace
