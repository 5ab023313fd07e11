// Transport workers at work: the fish run from bucket to rack, the trash can when the rack cannot take
// everything, claims that keep two workers off one facility, and the station jobs on a stand-in station.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Game/World/CarryWorldKit.h"

namespace {

using carry_test::CarryWorld;
using State = OtterBase::OtterState;
using namespace carry_test;

using CarryJobs = CarryWorld;

// One fish room with fish and its rack with room: the worker fetches a full load, the rack takes it, and
// the job ends in Wait. The rest follows on the next try; with an empty bucket every try finds nothing.
TEST_F(CarryJobs, FishRunTakesTheBucketToTheRack) {
    FillBucket(snapperRoom, kSnapper, 5);
    CarryCasher* worker = Hire();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->StartCarryCount, kCarryCount);
    game.H().RunSeconds(0.9);
    EXPECT_EQ(Logged("[CarryCasher] StartWork called."), 0) << "the first job is chosen 1 s after the set-up";

    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 3; }, 600));
    EXPECT_EQ(Logged("[CarryCasher] StartWork called. FoundTarget: 101"), 1);
    EXPECT_EQ(worker->CarryCasherWorkFacilityIdx, kSnapperRoom);
    EXPECT_TRUE(stage->IsWorkCasherFacilityCheck(kSnapperRoom));
    EXPECT_LT(eng::Vec2::Distance(At(worker), kSnapperPickup), 0.05f)
        << "fetched at the bucket's pickup point";
    EXPECT_EQ(Stored(snapperRoom), 2);

    ASSERT_TRUE(game.H().RunUntil([&] { return Stored(snapperRack) == 3 && Carried(worker) == 0; }, 600));
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->CurState == State::Wait; }, 60)) << "the job is over";
    EXPECT_TRUE(IsAt(worker, kSnapperSpot));
    EXPECT_TRUE(worker->WorkActionQueue.empty());
    EXPECT_EQ(worker->CarryCasherWorkFacilityIdx, kSnapperRoom) << "the claim stays until the next choice";

    // The next try takes the last two; with fewer fish than its capacity it waits 3 s at the bucket.
    ASSERT_TRUE(game.H().RunUntil([&] { return Stored(snapperRack) == 5; }, 900));
    EXPECT_EQ(Stored(snapperRoom), 0);
    EXPECT_EQ(Logged("[CarryCasher] StartWork called. FoundTarget: 101"), 2);
    ASSERT_TRUE(game.H().RunUntil([&] { return Logged("FoundTarget: -1") == 1; }, 600));
    EXPECT_EQ(worker->CarryCasherWorkFacilityIdx, -1);
    game.H().RunSeconds(9.05);
    EXPECT_EQ(Logged("FoundTarget: -1"), 4) << "with nothing to do it tries again every 3 s";
    EXPECT_EQ(game.Log().Count(eng::LogLevel::Error), 0);
}

// The rack has room for two of the three carried: it fills up, the drop watch ends, and after 1 s more
// the worker takes the third to the trash can, which destroys it.
TEST_F(CarryJobs, WhatTheRackCannotTakeGoesToTheTrashCan) {
    Stock(snapperRack, kSnapper, kRackCapacity - 2);
    FillBucket(snapperRoom, kSnapper, 5);
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return Stored(snapperRack) == kRackCapacity; }, 900));
    EXPECT_EQ(Carried(worker), 1u);
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->IsGoingTrashCan; }, 120));
    EXPECT_EQ(Logged("[CarryCasher] CheckWaitProductNone running, FishCount: 1"), 1);
    const eng::Ref<FishComponent> leftOver = worker->GetFishComponentList().at(0);

    ASSERT_TRUE(game.H().RunUntil([&] { return !worker->IsGoingTrashCan; }, 600));
    EXPECT_TRUE(IsAt(worker, kTrashStand));
    EXPECT_EQ(Carried(worker), 0u);
    EXPECT_TRUE(worker->WorkActionQueue.empty());
    EXPECT_EQ(worker->CurState, State::Idle);
    game.H().RunSeconds(0.5);
    EXPECT_FALSE(leftOver) << "dumped items are destroyed";

    // A full rack offers no fish run, although the bucket still has two.
    ASSERT_TRUE(game.H().RunUntil([&] { return Logged("FoundTarget: -1") == 1; }, 400));
    EXPECT_EQ(Stored(snapperRoom), 2);
}

// A drop point farther than the 3 s watch: the watch ends on the way, and the walk to the trash can that
// follows replaces the walk to the rack. The worker gets there, is emptied and can go on working.
TEST_F(CarryJobs, ADropTooFarAwayEndsAtTheTrashCan) {
    FillBucket(snapperRoom, kSnapper, 3);
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 3; }, 600));
    worker->CasherMoveSpeed = 1.f;  // 6 s to the rack's spot
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->IsGoingTrashCan; }, 600));
    EXPECT_EQ(Logged("FishCount: 3"), 2) << "the drop watch's limit, then the unload check";
    EXPECT_LT(At(worker).x, 2.f) << "turned before reaching the rack";

    ASSERT_TRUE(game.H().RunUntil([&] { return !worker->IsGoingTrashCan; }, 1500));
    EXPECT_TRUE(IsAt(worker, kTrashStand));
    EXPECT_EQ(Carried(worker), 0u);
    EXPECT_EQ(Stored(snapperRack), 0);
    FillBucket(snapperRoom, kSnapper, 1);
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 1; }, 1200)) << "the next job runs";
}

// Two workers choosing in the same frame with two fish rooms to serve: each takes another room.
TEST_F(CarryJobs, TwoWorkersClaimDifferentRooms) {
    FillBucket(snapperRoom, kSnapper, 5);
    FillBucket(mackerelRoom, kMackerel, 5);
    CarryCasher* first = Hire();
    CarryCasher* second = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(first) == 3 && Carried(second) == 3; }, 600));
    EXPECT_EQ((std::set<int32_t>{first->CarryCasherWorkFacilityIdx, second->CarryCasherWorkFacilityIdx}),
              (std::set<int32_t>{kSnapperRoom, kMackerelRoom}));
    ASSERT_TRUE(
        game.H().RunUntil([&] { return Stored(snapperRack) == 3 && Stored(mackerelRack) == 3; }, 600));
}

// One room to serve: whichever worker takes it first holds it (working, then waiting with its claim); the
// other finds nothing each time it tries and never takes a fish.
TEST_F(CarryJobs, AClaimedRoomIsLeftToItsWorker) {
    FillBucket(snapperRoom, kSnapper, 5);
    CarryCasher* workers[2] = {Hire(), Hire()};
    bool carried[2] = {false, false};
    ASSERT_TRUE(game.H().RunUntil(
        [&] {
            for (int i = 0; i < 2; ++i) carried[i] = carried[i] || Carried(workers[i]) > 0;
            return Stored(snapperRack) == 5;
        },
        1800));
    ASSERT_NE(carried[0], carried[1]) << "exactly one of them carried";
    const int holder = carried[0] ? 0 : 1;
    EXPECT_EQ(Logged("FoundTarget: 101"), 2) << "both loads by the same worker";
    EXPECT_GE(Logged("FoundTarget: -1"), 2);
    EXPECT_EQ(workers[holder]->CarryCasherWorkFacilityIdx, kSnapperRoom);
    EXPECT_EQ(workers[1 - holder]->CarryCasherWorkFacilityIdx, -1);
}

// ---- the station jobs, on the stand-in station ----

// Both ingredients of the recipe can be fetched (mackerel, then red snapper): the run goes to the room of
// the last, and the station takes the load.
TEST_F(CarryJobs, IngredientRunFetchesTheLastFetchableIngredient) {
    Stock(snapperRack, kSnapper, kRackCapacity);  // full racks: no fish run
    Stock(mackerelRack, kMackerel, kRackCapacity);
    FillBucket(snapperRoom, kSnapper, 5);
    FillBucket(mackerelRoom, kMackerel, 5);
    StandInStation* s = AddStation();
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return s->slots[kSnapper] == 3; }, 900));
    EXPECT_EQ(Logged("FoundTarget: 1002"), 1);
    EXPECT_EQ(Stored(snapperRoom), 2);
    EXPECT_EQ(Stored(mackerelRoom), 5);
    EXPECT_EQ(s->slots[kMackerel], 0);
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->CurState == State::Wait; }, 60));
    EXPECT_EQ(Carried(worker), 0u);
    EXPECT_TRUE(IsAt(worker, kStationDrop));
}

// The ingredient's slot fills while the worker is still at the bucket: at the drop step the last carried
// item leaves its hands and goes back to the item pool; the rest, still unwanted, goes to the trash can.
TEST_F(CarryJobs, ABlockedIngredientGoesBackToThePool) {
    Stock(snapperRack, kSnapper, kRackCapacity);
    Stock(mackerelRack, kMackerel, kRackCapacity);
    FillBucket(snapperRoom, kSnapper, 3);
    const std::vector<eng::Ref<FishComponent>> fish = snapperRoom->GetBucketComponent()->FishStackComponent;
    ASSERT_EQ(fish.size(), 3u);
    StandInStation* s = AddStation();
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 1; }, 600));
    s->slots[kSnapper] = s->slotMax;  // another otter filled it meanwhile
    ASSERT_TRUE(game.H().RunUntil([&] { return Logged("[CarryCasher] Removed fish with idx: 1") == 1; }, 60));

    ASSERT_EQ(Carried(worker), 2u);
    const auto& load = worker->GetFishComponentList();
    std::vector<eng::Ref<FishComponent>> removed;
    for (const eng::Ref<FishComponent>& f : fish)
        if (std::find(load.begin(), load.end(), f) == load.end()) removed.push_back(f);
    ASSERT_EQ(removed.size(), 1u);
    FishComponent* item = removed[0].Get();
    ASSERT_NE(item, nullptr) << "returned, not destroyed";
    EXPECT_EQ(item, fish.front().Get()) << "the last carried: the bucket hands out its top fish first";
    EXPECT_FALSE(item->GetSceneObject().ActiveSelf()) << "idle in the pool";
    EXPECT_EQ(item->GetTransform().Parent(), &stage->GetTransform());
    EXPECT_EQ(item->Target.Get(), nullptr) << "no longer riding on the worker";
    EXPECT_TRUE(std::none_of(stage->activeFishObjs.begin(), stage->activeFishObjs.end(),
                             [&](const eng::Ref<FishComponent>& f) { return f == item; }));
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->IsGoingTrashCan; }, 120));
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 0 && !worker->IsGoingTrashCan; }, 900));
    EXPECT_EQ(s->slots[kSnapper], s->slotMax);
}

// Dishes on the station's table go to the dish's rack.
TEST_F(CarryJobs, DishRunTakesDishesToTheirRack) {
    Stock(snapperRack, kSnapper, kRackCapacity);
    Stock(mackerelRack, kMackerel, kRackCapacity);
    StandInStation* s = AddStation();
    s->table.dishes = 2;
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 2; }, 600));
    EXPECT_TRUE(IsAt(worker, kDishPickup));
    ASSERT_TRUE(game.H().RunUntil([&] { return Stored(ramenRack) == 2; }, 900));
    EXPECT_EQ(Logged("FoundTarget: 1002"), 1);
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->CurState == State::Wait; }, 60));
    EXPECT_TRUE(IsAt(worker, kRamenSpot));
}

// When a station offers nothing, and when the worker cannot read stations at all.
TEST_F(CarryJobs, NoStationJobWithoutRoomOrAccess) {
    Stock(snapperRack, kSnapper, kRackCapacity);
    Stock(mackerelRack, kMackerel, kRackCapacity);
    FillBucket(snapperRoom, kSnapper, 5);
    StandInStation* s = AddStation();
    s->table.dishes = 2;
    Stock(ramenRack, kRamen, kRamenRackCapacity);  // its dish rack is full: neither station job
    CarryCasher* reading = Hire();
    game.H().RunSeconds(1.1);
    EXPECT_EQ(Logged("FoundTarget: -1"), 1);
    EXPECT_EQ(reading->CarryCasherWorkFacilityIdx, -1);

    // With room on the dish rack, a worker that cannot read stations (the game's station class does not
    // offer their operations) still finds nothing.
    ramenRack->RemoveFish();
    station = nullptr;  // hired without the stand-in's access
    CarryCasher* blind = Hire();
    blind->SetCookStations(nullptr);
    game.H().RunSeconds(1.1);
    EXPECT_EQ(blind->CarryCasherWorkFacilityIdx, -1);
    EXPECT_EQ(Carried(blind), 0u);
}

}  // namespace
