// The facility base: its capacity check, and an opening that cannot reach the stage record.
#include <gtest/gtest.h>

#include <memory>

#include "Game/RegisterGameComponents.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FacilityWorldKit.h"
#include "support/Harness.h"

namespace {

using facility_test::FacilityWorld;

using FacilityOnStage = FacilityWorld;

TEST_F(FacilityOnStage, FullAtTheRowCapacity) {
    ASSERT_EQ(rack->BaseCapacity, 8);  // start_capacity of the first rack's row
    EXPECT_EQ(rack->CapacityMaxCount, 8) << "no capacity upgrade bought";
    FacilityData& record = *rack->GetFacilityData();
    record.CapacityCountProperty.SetValue(7);
    EXPECT_FALSE(rack->IsMaxCountCheck());
    record.CapacityCountProperty.SetValue(8);
    EXPECT_TRUE(rack->IsMaxCountCheck());
    record.CapacityCountProperty.SetValue(9);
    EXPECT_TRUE(rack->IsMaxCountCheck());
}

TEST_F(FacilityOnStage, InitBindsTheStageRecordOfItsIndex) {
    EXPECT_EQ(counter->GetFacilityData(), game.Mode().GetStageData().FindFacilityData(1000));
    EXPECT_EQ(rack->GetFacilityData()->FacilityIdx, 1);
    EXPECT_EQ(counter->GetContentsOpenComponentTr(), &counter->ContentsOpenComponent->GetSceneObject());
}

// Without the game root there is no stage record to advance and no world to set up again: the facility
// must not be left marked open with its closed body.
TEST(FacilityWithoutGame, OpeningWithoutTheStageRecordLeavesItClosed) {
    testing_support::Harness h;
    RegisterGameComponents();
    FacilityComponent* facility = eng::SceneObject::Create("Facility")->AddComponent<FacilityComponent>();
    facility->OpenFacility();
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "OpenFacility: FacilityData is null"));

    facility->FacilityData = std::make_shared<FacilityData>(1, eng::BigInteger(0), false, 0);
    facility->OpenFacility();
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "OpenFacility: GameRoot or UserData path is null"));
    EXPECT_FALSE(facility->IsOpenFacility());
}

}  // namespace
