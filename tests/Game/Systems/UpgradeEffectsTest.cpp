// Bought one-time upgrades: their summed values, applying one, and the re-application at stage start.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakeStageWorld.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "support/Harness.h"
#include "support/RowFromJson.h"

namespace {

using testing_support::RowFromJson;
using Type = UpgradeSystem::UpgradeType;

constexpr int32_t kShelf = static_cast<int32_t>(Type::ShelfCapacityUp);
constexpr int32_t kSpeed = static_cast<int32_t>(Type::PlayerSpeedUp);
constexpr int32_t kCustomer = static_cast<int32_t>(Type::AddCustomer);

Quilmar::UpgradeInfo UpgradeRows() {
    struct Row {
        int32_t stage, idx, type, value, value2;
    };
    const Row rows[] = {
        {1, 1, kShelf, 4, 1},    {1, 2, kShelf, 3, 5},   {1, 3, kShelf, 10, 1},
        {1, 4, kSpeed, 15, 0},   {1, 5, kSpeed, 5, 101}, {1, 6, kCustomer, 1, 7},
        {1, 7, kCustomer, 2, 0}, {1, 8, 9, 1, 102},  // fishing worker for fish room 102
        {1, 9, 10, 1, 0},                            // checkout worker
        {1, 10, 1, 1, 0},                            // transport worker
        {2, 1, kShelf, 100, 1},
    };
    std::vector<std::string> first, second;
    std::vector<Quilmar::UpgradeInfoData> data;
    for (const Row& r : rows) {
        first.push_back(std::to_string(r.stage));
        second.push_back(std::to_string(r.idx));
        data.push_back(RowFromJson<Quilmar::UpgradeInfoData>({{"stageidx", r.stage},
                                                              {"upgrade_idx", r.idx},
                                                              {"upgrade_type", r.type},
                                                              {"value", r.value},
                                                              {"value2", r.value2}}));
    }
    Quilmar::UpgradeInfo table;
    table.SetFirstKey(first);
    table.SetSecondKey(second);
    table.SetDataList(data);
    table.Load();
    return table;
}

Quilmar::StageInfo StageRows() {
    Quilmar::StageInfo table;
    table.SetFirstKey({"1"});
    table.SetDataList({RowFromJson<Quilmar::StageInfoData>({{"start_consumer_count", 2}})});
    table.Load();
    return table;
}

class UpgradeEffects : public testing::Test {
  protected:
    void SetUp() override { data.Load(); }
    void Record(int32_t idx, int32_t type, bool bought) {
        data.CurMode()->GetUpgradeGroupData().StageUpgradeCollectionList.Add(
            std::make_shared<UpgradeData>(idx, type, 1, bought));
    }
    float Sum(int32_t type, int32_t filter) {
        return upgrades.GetUpgradeValue(type, filter, &table, &stages);
    }

    testing_support::Harness h;
    UserDataSystem data;
    UpgradeSystem upgrades{data};
    FakeStageWorld world;
    const Quilmar::UpgradeInfo table = UpgradeRows();
    const Quilmar::StageInfo stages = StageRows();
};

TEST_F(UpgradeEffects, SumsTheBoughtValuesOfAKind) {
    Record(1, kShelf, true);
    Record(2, kShelf, true);
    Record(3, kShelf, false);  // not bought
    Record(20, kShelf, true);  // no row: adds nothing
    Record(4, kSpeed, true);
    Record(5, kSpeed, true);
    Record(6, kCustomer, true);
    Record(7, kCustomer, true);
    struct Case {
        int32_t type, filter;
        float expected;
    };
    const Case cases[] = {
        {kShelf, 1, 4.f},
        {kShelf, 5, 3.f},
        {kShelf, 9, 0.f},  // only the rows aimed at that facility
        {kShelf, -1, 7.f},
        {kShelf, 0, 7.f},  // every row
        {kSpeed, -1, 20.f},
        {kSpeed, 101, 5.f},  // whatever the rows' value2
        {kCustomer, -1, 5.f},
        {kCustomer, 7, 5.f},                                      // start count 2 plus 1 + 2, filter ignored
        {static_cast<int32_t>(Type::PlayerCapacityUp), -1, 0.f},  // nothing bought of that kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " filter " << c.filter);
        EXPECT_FLOAT_EQ(Sum(c.type, c.filter), c.expected);
    }
}

TEST_F(UpgradeEffects, SumsReadTheCurrentStagesRows) {
    Record(1, kShelf, true);
    Record(6, kCustomer, true);
    data.CurMode()->GetStageData().StageIdx = 2;  // row (2, 1) holds 100; stage 2 has no StageInfo row
    EXPECT_FLOAT_EQ(Sum(kShelf, 1), 100.f);
    EXPECT_FLOAT_EQ(Sum(kCustomer, -1), 0.f);
    EXPECT_FLOAT_EQ(upgrades.GetUpgradeValue(kCustomer, -1, &table, nullptr), 0.f);
}

struct ApplyCase {
    int32_t idx, type;
    std::vector<std::string> expected;
};

TEST_F(UpgradeEffects, ApplyingOneUpgradeAsksTheWorldForItsWorkerOrCustomer) {
    const ApplyCase cases[] = {
        {10, 1, {"worker 2"}},    // transport
        {6, 3, {"customer"}},     // a customer at once
        {8, 9, {"fishing 102"}},  // bound to the row's fish room
        {9, 10, {"worker 1"}},    // checkout
        {99, 9, {}},              // no row: no fishing worker
        {99, 10, {}},             // no row: no checkout worker
        {99, 1, {"worker 2"}},    // the transport worker needs no row
        {4, kSpeed, {}},          // the other kinds act through their sums
        {1, kShelf, {}},
        {1, 7, {}},
        {1, 11, {}},
        {1, 0, {}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "upgrade " << c.idx << " type " << c.type);
        world.calls.clear();
        upgrades.AddUpgradeData(c.idx, c.type, &world, &table);
        EXPECT_EQ(world.calls, c.expected);
    }
}

TEST_F(UpgradeEffects, StageStartReappliesBoughtStaffInListOrderButNoCustomers) {
    Record(8, 9, true);
    Record(10, 1, false);  // not bought
    Record(6, kCustomer, true);
    Record(9, 10, true);
    Record(10, 1, true);
    Record(1, kShelf, true);
    upgrades.StartUpgradeCheck(&world, &table);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"fishing 102", "worker 1", "worker 2"}));
    // The stage root spawns the customers itself: start count plus the bought one.
    EXPECT_FLOAT_EQ(Sum(kCustomer, -1), 3.f);
}

TEST_F(UpgradeEffects, WithoutAStageWorldNothingIsApplied) {
    Record(10, 1, true);
    upgrades.StartUpgradeCheck(nullptr, &table);
    upgrades.AddUpgradeData(6, kCustomer, nullptr, &table);
    // The game's own calls have no stage world to reach yet.
    upgrades.StartUpgradeCheck();
    upgrades.AddUpgradeData(10, 1);
    EXPECT_TRUE(world.calls.empty());
}

}  // namespace
