// The driver's counts of naps, wakes, breakdowns, repairs and the vehicle's comings and goings, from
// made-up readings one after another: each change counts once, what holds at the start does not.
#include <gtest/gtest.h>

#include "autoplay/StageEventCounts.h"

namespace {

using autoplay::StageEventCounts;
using autoplay::WorldSnapshot;

WorldSnapshot Reading(bool firstNaps, bool secondNaps, bool broken, bool vehicle) {
    WorldSnapshot w;
    w.workers.push_back({1, {}, firstNaps});
    w.workers.push_back({2, {}, secondNaps});
    autoplay::StationView station;
    station.facilityIdx = 1001;
    station.broken = broken;
    w.stations.push_back(station);
    if (vehicle) w.vehicle = autoplay::VehicleView{};
    return w;
}

TEST(StageEventCounts, CountsEachChangeOnceAndNotWhatHoldsAtTheStart) {
    StageEventCounts events;
    events.Update(Reading(true, false, true, true));  // the start: asleep, broken, vehicle there
    EXPECT_EQ(events.Naps() + events.Breaks() + events.VehicleArrivals(), 0);

    events.Update(Reading(true, false, true, true));  // nothing changed
    events.Update(Reading(false, true, false, false));
    events.Update(Reading(false, true, false, false));
    EXPECT_EQ(events.Wakes(), 1);
    EXPECT_EQ(events.Naps(), 1) << "the second worker fell asleep";
    EXPECT_EQ(events.Repairs(), 1);
    EXPECT_EQ(events.VehicleDepartures(), 1);

    events.Update(Reading(true, false, true, true));
    EXPECT_EQ(events.Naps(), 2);
    EXPECT_EQ(events.Wakes(), 2);
    EXPECT_EQ(events.Breaks(), 1);
    EXPECT_EQ(events.VehicleArrivals(), 1);
}

TEST(StageEventCounts, AStationOrWorkerFirstSeenMidPlayCountsOnlyIfItComesChanged) {
    StageEventCounts events;
    events.Update(WorldSnapshot{});
    events.Update(Reading(false, true, false, false));  // two workers hired, one asleep already
    EXPECT_EQ(events.Naps(), 1);
    EXPECT_EQ(events.Wakes(), 0);
    EXPECT_EQ(events.Breaks(), 0);
}

TEST(StageEventCounts, ANewStageStartsFromItsFirstReadingAndTheCountsGoOn) {
    StageEventCounts events;
    events.Update(Reading(false, false, false, false));
    events.Update(Reading(true, false, true, true));
    ASSERT_EQ(events.Naps() + events.Breaks() + events.VehicleArrivals(), 3);
    // The next stage's station of the same number and its workers start asleep, broken, with a vehicle:
    // its start, not events; the last stage's vehicle left with it.
    events.NewStage();
    events.Update(Reading(true, true, true, true));
    EXPECT_EQ(events.Naps(), 1);
    EXPECT_EQ(events.Breaks(), 1);
    EXPECT_EQ(events.VehicleArrivals(), 1);
    EXPECT_EQ(events.VehicleDepartures(), 0);
    events.Update(Reading(false, false, false, false));
    EXPECT_EQ(events.Wakes(), 2);
    EXPECT_EQ(events.Repairs(), 1);
    EXPECT_EQ(events.VehicleDepartures(), 1);
}

}  // namespace
