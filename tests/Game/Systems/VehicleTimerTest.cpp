// The ad vehicle's timers on a stand-in stage: its appearance every ad_vehicle_show_time seconds, the
// seconds of its stay, and the ride with its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefineRows.h"
#include "FakeStageWorld.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "support/Harness.h"

namespace {

constexpr int32_t kShowTime = 4;
constexpr int32_t kStay = 3;
constexpr int32_t kRide = 5;

class VehicleTimer : public testing::Test {
  protected:
    void SetUp() override {
        data.Load();
        vehicles.Create(&define);
    }
    // `n` ticks with the feature unlocked (or not) on `world`.
    void Tick(int n = 1, bool unlocked = true, IStageWorld* on = nullptr) {
        for (int i = 0; i < n; ++i) vehicles.OneSecondUpdate(unlocked, on ? on : &world);
    }
    int32_t VehicleIdx() { return data.CurMode()->GetPlayerData().VehiclePropertyIdx.Value(); }
    size_t Shown() const {
        return static_cast<size_t>(std::count(world.calls.begin(), world.calls.end(), "vehicle"));
    }

    testing_support::Harness h;
    UserDataSystem data;
    VehicleSystem vehicles;
    FakeStageWorld world;
    const Quilmar::Define define = DefineRows({{"ad_ride_time", kRide},
                                               {"ride_cash_value", 5},
                                               {"ad_vehicle_time", kStay},
                                               {"ad_vehicle_show_time", kShowTime}});
};

TEST_F(VehicleTimer, CreateReadsTheTunablesAndStartsWithNothingCounted) {
    EXPECT_EQ(vehicles.ad_ride_time, kRide);
    EXPECT_EQ(vehicles.ride_cash_value, 5);
    EXPECT_EQ(vehicles.ad_vehicle_time, kStay);
    EXPECT_EQ(vehicles.ad_vehicle_show_time, kShowTime);
    EXPECT_EQ(vehicles.AdVehiceTimeProperty.Value(), 0);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 0);
    EXPECT_FALSE(vehicles.IsAdEquipVehicle);
    EXPECT_FALSE(vehicles.IsShowAdVehicle);
}

// Shown in the tick that completes the count, then each tick is a second of its stay and nothing is
// counted until it has gone.
TEST_F(VehicleTimer, AppearsAfterShowTimeTicksAndCountsItsStayWhileItStands) {
    Tick(kShowTime - 1);
    EXPECT_EQ(vehicles.AdVehicleShowTime, kShowTime - 1);
    EXPECT_TRUE(world.calls.empty());
    Tick();
    EXPECT_EQ(world.calls, (std::vector<std::string>{"vehicle"}));
    EXPECT_TRUE(vehicles.IsShowAdVehicle);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 0);
    Tick(2);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"vehicle", "stay", "stay"}));
    EXPECT_EQ(vehicles.AdVehicleShowTime, 0);

    vehicles.AdVehicleGone();  // its stay is over
    EXPECT_FALSE(vehicles.IsShowAdVehicle);
    Tick(kShowTime);
    EXPECT_EQ(Shown(), 2u) << "the next one a full count later";
}

TEST_F(VehicleTimer, WhileLockedNeitherTheRideNorTheCountMoves) {
    Tick(2);
    vehicles.AdVehicleActive(true);
    vehicles.AdVehicleGone();
    vehicles.AdVehicleShowTime = 2;
    Tick(10, false);
    EXPECT_EQ(vehicles.AdVehiceTimeProperty.Value(), kRide);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 2);
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(VehicleTimer, WithNoStageLoadedTheCountWaits) {
    for (int i = 0; i < kShowTime * 2; ++i) vehicles.OneSecondUpdate(true, nullptr);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 0);
    EXPECT_FALSE(vehicles.IsShowAdVehicle);
}

TEST_F(VehicleTimer, AStayOfNoLengthShowsNothingAndCountsAgain) {
    vehicles.ad_vehicle_time = 0;
    Tick(kShowTime * 3);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_FALSE(vehicles.IsShowAdVehicle);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 0);
}

TEST_F(VehicleTimer, ARideSetsTheVehicleIndexForItsTimeAndTheCountWaits) {
    Tick(2);
    vehicles.AdVehicleActive(true);
    EXPECT_TRUE(vehicles.IsAdEquipVehicle);
    EXPECT_EQ(vehicles.AdVehiceTimeProperty.Value(), kRide);
    EXPECT_EQ(VehicleIdx(), 1);
    Tick(kRide - 1);
    EXPECT_EQ(vehicles.AdVehiceTimeProperty.Value(), 1);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 2) << "no counting during the ride";
    EXPECT_TRUE(world.calls.empty());
}

// The tick that lowers the last second ends the ride at once and goes on to count the appearance.
TEST_F(VehicleTimer, TheRidesLastSecondEndsItAndTheSameTickCounts) {
    vehicles.AdVehicleActive(true);
    vehicles.AdVehiceTimeProperty.SetValue(1);
    Tick();
    EXPECT_FALSE(vehicles.IsAdEquipVehicle);
    EXPECT_EQ(vehicles.AdVehiceTimeProperty.Value(), 0);
    EXPECT_EQ(VehicleIdx(), 0);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 1);
}

TEST_F(VehicleTimer, EndingARideResetsTheIndexAndTime) {
    vehicles.AdVehicleActive(true);
    vehicles.AdVehicleActive(false);
    EXPECT_FALSE(vehicles.IsAdEquipVehicle);
    EXPECT_EQ(vehicles.AdVehiceTimeProperty.Value(), 0);
    EXPECT_EQ(VehicleIdx(), 0);
}

TEST_F(VehicleTimer, ARideOfNoLengthEndsAtOnce) {
    vehicles.ad_ride_time = 0;
    vehicles.AdVehicleActive(true);
    EXPECT_FALSE(vehicles.IsAdEquipVehicle);
    EXPECT_EQ(VehicleIdx(), 0);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Warning, "a ride of 0 s ends at once"));
}

// A vehicle the stage could not show (or one whose stage was left) does not block the next one.
TEST_F(VehicleTimer, AVehicleThatIsGoneIsCountedForAfresh) {
    Tick(kShowTime);
    ASSERT_TRUE(vehicles.IsShowAdVehicle);
    vehicles.StageLeft();
    EXPECT_FALSE(vehicles.IsShowAdVehicle);
    EXPECT_EQ(vehicles.AdVehicleShowTime, 0);
    Tick(kShowTime);
    EXPECT_EQ(Shown(), 2u);
}

}  // namespace
