// The route of a new customer, drawn from stage 1's shipped routes.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "FakeStageWorld.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/Define/ConsumerMoveInfo.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Random.h"
#include "support/Harness.h"

namespace {

// Stage 1 ships these routes (order: facilities): 1: 1 1000, 2: 2 1000, 3: 1 2 1000, 4: 5 1000,
// 5: 1 5 1000, 6: 6 1000, 7: 2 6 1000, 8: 5 6 1000. Racks 5 and 6 belong to cooking stations 1001 and
// 1002; 1000 is the checkout counter.
class CustomerRoute : public testing::Test {
  protected:
    void SetUp() override {
        Quilmar::RegisterQuilmarSettings();
        Quilmar::Tables::ResetInstance();
        h.GetEngine().StartRoutine(Quilmar::Tables::Create());
        ASSERT_TRUE(h.RunUntil([] { return Quilmar::Tables::IsCreate(); }));
        routes = Quilmar::Tables::Instance()->GetTable<Quilmar::ConsumerMoveInfo>();
        facilityInfo = Quilmar::Tables::Instance()->GetTable<Quilmar::FacilityInfo>();
        ASSERT_NE(routes, nullptr);
        ASSERT_NE(facilityInfo, nullptr);
        data.Load();
    }
    void TearDown() override { Quilmar::Tables::ResetInstance(); }

    StageData& Stage() { return data.CurMode()->GetStageData(); }
    const Quilmar::ConsumerMoveInfoData* Draw(eng::Random& random, int32_t stage = 1) {
        return facilities.CreatePattern(stage, &world, random, routes, facilityInfo);
    }
    const Quilmar::ConsumerMoveInfoData* Route(int32_t order) const {
        for (const auto& row : routes->DataList())
            if (row.stageidx() == 1 && row.order() == order) return &row;
        ADD_FAILURE() << "stage 1 has no route " << order;
        return nullptr;
    }
    const FacilityData* RecordOf(int32_t facilityIdx) {
        for (const auto& record : Stage().StageFacilityDataList)
            if (record->FacilityIdx == facilityIdx) return record.get();
        return nullptr;
    }

    testing_support::Harness h{{.mountAssets = true}};
    UserDataSystem data;
    FacilitySystem facilities{data};
    FakeStageWorld world;
    const Quilmar::ConsumerMoveInfo* routes = nullptr;
    const Quilmar::FacilityInfo* facilityInfo = nullptr;
};

TEST_F(CustomerRoute, OnlyTheFirstRackOpenGivesItsOneRoute) {
    world.openFacilities = {1, 1000};
    eng::Random random(11);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Draw(random), Route(1));
}

// Racks 1, 2 and 5 and the counter are open and so is station 1001: routes 1 to 5 qualify, in table
// order, and each draw is the row at a uniform index into them.
TEST_F(CustomerRoute, DrawIsUniformOverTheQualifyingRoutesInTableOrder) {
    world.openFacilities = {1, 2, 5, 1000};
    Stage().FindFacilityData(1001)->IsOpen = true;
    const std::vector<const Quilmar::ConsumerMoveInfoData*> qualifying = {Route(1), Route(2), Route(3),
                                                                          Route(4), Route(5)};
    eng::Random random(42);
    eng::Random sameSeed(42);
    std::set<const Quilmar::ConsumerMoveInfoData*> seen;
    for (int i = 0; i < 100; ++i) {
        const auto* drawn = Draw(random);
        EXPECT_EQ(drawn, qualifying[static_cast<size_t>(sameSeed.Range(0, 5))]);
        seen.insert(drawn);
    }
    EXPECT_EQ(seen.size(), qualifying.size());
}

TEST_F(CustomerRoute, OpenRackWithAClosedCookingStationNeverQualifies) {
    world.openFacilities = {5, 6, 1000};  // racks open in the world, no station records yet
    eng::Random random(3);
    EXPECT_EQ(Draw(random), nullptr);
    // Asking appended closed records for both stations.
    ASSERT_NE(RecordOf(1001), nullptr);
    ASSERT_NE(RecordOf(1002), nullptr);
    EXPECT_FALSE(RecordOf(1001)->IsOpen);
    EXPECT_FALSE(RecordOf(1002)->IsOpen);
    // Opening station 1002 lets route 6 through; route 8 still needs 1001.
    Stage().FindFacilityData(1002)->IsOpen = true;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Draw(random), Route(6));
}

// A rack closed in the world rejects its routes before their stations are looked at.
TEST_F(CustomerRoute, ClosedRackIsTestedBeforeItsStation) {
    world.openFacilities = {1, 1000};
    eng::Random random(5);
    Draw(random);
    EXPECT_EQ(RecordOf(1001), nullptr);
    EXPECT_EQ(RecordOf(1002), nullptr);
}

TEST_F(CustomerRoute, NoQualifyingRouteGivesNoneAndDrawsNothing) {
    eng::Random random(9);
    eng::Random untouched(9);
    world.openFacilities = {};
    EXPECT_EQ(Draw(random), nullptr);
    world.openFacilities = {1, 2, 5, 6, 1000};
    EXPECT_EQ(Draw(random, 99), nullptr);  // a stage without routes
    EXPECT_EQ(facilities.CreatePattern(1, nullptr, random, routes, facilityInfo),
              nullptr);  // no stage loaded
    EXPECT_EQ(random.NextUInt64(), untouched.NextUInt64());
    // Until the stage world exists, the game's own call has no stage to look at.
    EXPECT_EQ(facilities.CreatePattern(1), nullptr);
}

}  // namespace
