// Food level records, level-up prices, sale values and the highest-level count of the current stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Tables.h"
#include "support/Harness.h"
#include "support/RowFromJson.h"

namespace {

using testing_support::RowFromJson;

Quilmar::FacilityUpgradeData Curve(int32_t stage, int32_t fish, int32_t maxLevel, int32_t costBase,
                                   int32_t costPercent, int32_t levelsPerGroup, int32_t costGroupPercent,
                                   int32_t valuePercent, int32_t valueGroupPercent) {
    return RowFromJson<Quilmar::FacilityUpgradeData>({{"stageidx", stage},
                                                      {"facilityidx", fish},
                                                      {"max_ugprade_count", maxLevel},
                                                      {"base_income_cost", costBase},
                                                      {"income_cost_multiple", costPercent},
                                                      {"value_count", levelsPerGroup},
                                                      {"income_cost_level_multiple", costGroupPercent},
                                                      {"income_multiple_value", valuePercent},
                                                      {"income_multiple_value_group", valueGroupPercent}});
}

// Price and sale columns differ on purpose, so a column read from the wrong side shows.
Quilmar::FacilityUpgrade Curves() {
    Quilmar::FacilityUpgrade table;
    table.SetFirstKey({"1", "1", "1", "2"});
    table.SetSecondKey({"1", "2", "3", "1"});
    table.SetDataList({Curve(1, 1, 20, 100, 10, 10, 200, 10, 200), Curve(1, 2, 20, 50, 25, 5, 150, 25, 150),
                       Curve(1, 3, 20, 40, 0, 0, 0, 0, 0), Curve(2, 1, 5, 7, 15, 0, 0, 30, 0)});
    table.Load();
    return table;
}

// Fish 3 has a curve but no FishInfo row.
Quilmar::FishInfo Fish() {
    Quilmar::FishInfo table;
    table.SetFirstKey({"1", "2", "4"});
    table.SetDataList({RowFromJson<Quilmar::FishInfoData>({{"base_revenue", 20}}),
                       RowFromJson<Quilmar::FishInfoData>({{"base_revenue", 50}}),
                       RowFromJson<Quilmar::FishInfoData>({{"base_revenue", 9}})});
    table.Load();
    return table;
}

class FoodLevel : public testing::Test {
  protected:
    void SetUp() override { data.Load(); }
    StageData& Stage() { return data.CurMode()->GetStageData(); }
    testing_support::Harness h;
    UserDataSystem data;
    FacilitySystem facilities{data};
    const Quilmar::FacilityUpgrade curves = Curves();
    const Quilmar::FishInfo fish = Fish();
};

struct PriceCase {
    int32_t stage, fish, level, expected;
};

TEST_F(FoodLevel, PriceFollowsTheCurrentStagesCostColumns) {
    const PriceCase cases[] = {
        {1, 1, 1, 100}, {1, 1, 9, 180},  {1, 1, 10, 380}, {1, 1, 25, 1360},
        {1, 2, 7, 187}, {1, 2, 12, 561}, {2, 1, 3, 9},  // the same food on stage 2 has its own row
        {1, 4, 1, 0},                                   // no curve row on this stage
        {2, 2, 7, 0},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fish " << c.fish << " level " << c.level);
        Stage().StageIdx = c.stage;
        EXPECT_EQ(facilities.GetFishUpgradeLevelCost(c.fish, c.level, &curves), c.expected);
    }
    EXPECT_EQ(facilities.GetFishUpgradeLevelCost(1, 1, nullptr), 0);
}

struct ValueCase {
    int32_t stage, fish, level, expected, boosted;
};

TEST_F(FoodLevel, SaleValueFollowsTheRevenueColumnsAndTheBoostDoublesIt) {
    const ValueCase cases[] = {
        {1, 1, 1, 20, 40},   {1, 1, 10, 76, 152},
        {1, 2, 7, 187, 374},  // 18750 / 100 truncated, then doubled: not 375
        {2, 1, 3, 32, 64},    // 20 + 20 * 2 * 30 / 100 = 32; no groups
        {1, 3, 5, 0, 0},      // a curve but no FishInfo row
        {1, 4, 2, 0, 0},      // a FishInfo row but no curve on this stage
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fish " << c.fish << " level " << c.level);
        Stage().StageIdx = c.stage;
        EXPECT_EQ(facilities.GetFishCurSellProductValue(c.fish, c.level, &curves, &fish, false), c.expected);
        EXPECT_EQ(facilities.GetFishCurSellProductValue(c.fish, c.level, &curves, &fish, true), c.boosted);
    }
}

TEST_F(FoodLevel, LevelRecordIsFoundOrAppendedAtLevelOne) {
    auto& records = data.CurMode()->GetFishUpgradeDatas();
    records.push_back(std::make_shared<StageFishUpgradeData>(2, 7));
    records.push_back(std::make_shared<StageFishUpgradeData>(2, 3));  // a later duplicate is never found
    EXPECT_EQ(facilities.GetFacilityUpgradeData(2), records[0]);
    const auto created = facilities.GetFacilityUpgradeData(5);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], created);
    EXPECT_EQ(created->FishIdx, 5);
    EXPECT_EQ(created->Level, 1);
    EXPECT_EQ(facilities.GetFacilityUpgradeData(5), created);
    EXPECT_EQ(records.size(), 3u);
}

TEST_F(FoodLevel, MaxLevelCountsOnlyFoodsOfTheCurrentStageAtTheirTop) {
    auto& records = data.CurMode()->GetFishUpgradeDatas();
    records.push_back(std::make_shared<StageFishUpgradeData>(1, 20));  // at the top of stage 1 (20)
    records.push_back(std::make_shared<StageFishUpgradeData>(2, 19));  // one short
    records.push_back(std::make_shared<StageFishUpgradeData>(3, 25));  // above the top
    records.push_back(std::make_shared<StageFishUpgradeData>(4, 99));  // no row on any stage
    Stage().StageIdx = 1;
    EXPECT_EQ(facilities.GetFishUpgradeMaxLevelCount(&curves), 2);
    Stage().StageIdx = 2;  // only food 1 has a row there, top 5
    EXPECT_EQ(facilities.GetFishUpgradeMaxLevelCount(&curves), 1);
    Stage().StageIdx = 3;
    EXPECT_EQ(facilities.GetFishUpgradeMaxLevelCount(&curves), 0);
}

TEST(FoodLevelBeforeLoad, LevelRecordIsStillHandedOut) {
    testing_support::Harness h;
    UserDataSystem data;  // not loaded
    FacilitySystem facilities{data};
    const auto record = facilities.GetFacilityUpgradeData(4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Level, 1);
    EXPECT_TRUE(data.MainData().GetFishUpgradeDatas().empty());
}

}  // namespace

namespace {

// The game's own calls read the shipped tables and ask the boost at the moment of the call. Stage 1's
// first food: price 10 / 25 % / groups of 10 / 200 %, sale base_revenue 5 / 20 % / 150 %.
TEST(FoodLevelOnShippedTables, PriceAndSaleValueOfTheFirstFood) {
    testing_support::Harness h{{.mountAssets = true}};
    Quilmar::RegisterQuilmarSettings();
    Quilmar::Tables::ResetInstance();
    h.GetEngine().StartRoutine(Quilmar::Tables::Create());
    ASSERT_TRUE(h.RunUntil([] { return Quilmar::Tables::IsCreate(); }));
    UserDataSystem data;
    data.Load();
    bool boostOn = false;
    FacilitySystem facilities{data, [&boostOn] { return boostOn; }};
    EXPECT_EQ(facilities.GetFishUpgradeLevelCost(1, 1), 10);
    EXPECT_EQ(facilities.GetFishUpgradeLevelCost(1, 10), 64);  // c = 10 + 2250 / 100 = 32, k = 200
    EXPECT_EQ(facilities.GetFishCurSellProductValue(1, 1), 5);
    EXPECT_EQ(facilities.GetFishCurSellProductValue(1, 10), 21);  // c = 5 + 900 / 100 = 14, k = 150
    boostOn = true;
    EXPECT_EQ(facilities.GetFishCurSellProductValue(1, 10), 42);
    EXPECT_EQ(facilities.GetFishUpgradeLevelCost(1, 10), 64);  // the boost leaves prices alone
    Quilmar::Tables::ResetInstance();
}

}  // namespace
