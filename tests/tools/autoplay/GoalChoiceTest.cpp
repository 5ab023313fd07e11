// The scripted player's choice, in order of need, on a made-up stage shaped like the first one: a
// counter, rack 1 for kind 1 fed by fish room 101, a trash can, and rack 2 as the next unlock.
#include <gtest/gtest.h>

#include <functional>

#include "autoplay/GoalChoice.h"

namespace {

using autoplay::ChooseGoal;
using autoplay::Goal;
using autoplay::WorldSnapshot;
using eng::Vec2;
using Kind = Goal::Kind;

// The starting point that each case changes. Nothing here is urgent: 50 coins do not pay the 150
// unlock, nobody queues and the hands are empty. What remains is rack 1, which lacks 4 items, and
// a fish room with an empty bucket.
WorldSnapshot FirstStage() {
    WorldSnapshot w;
    w.money = 50;
    w.nextUnlock = autoplay::UnlockSpotView{2, {6, 0}, 150};
    // The first point is the counter itself, the second the place behind it where the server
    // stands; the last number is the queue.
    w.counter = autoplay::CounterView{true, {0, 5}, {0, 6}, 0};
    // Facility 1 holds kind 1, is open and has 2 of 6 items. The two points in the inner list are
    // the spots to stock it from, the last one is the rack itself.
    w.racks.push_back({1, 1, true, 2, 6, {{3, -1}, {3, 1}}, {3, 0}});
    // The first point is where one fishes, the second where the bucket is emptied; then come the
    // fish in the bucket and its capacity, 0 of 5.
    w.fishRooms.push_back({101, 1, true, {-4, 0}, {-3, -2}, 0, 5});
    w.trashAt = Vec2{5, 5};
    w.player.at = {0, 0};
    w.player.capacity = 4;
    return w;
}

TEST(GoalChoice, TakesTheFirstNeedInOrder) {
    struct Case {
        const char* what;
        std::function<void(WorldSnapshot&)> change;
        Kind kind;
        int facilityIdx;
        Vec2 target;
    };
    const Case cases[] = {
        {"money pays the next unlock: before anything else",
         [](WorldSnapshot& w) {
             // Exactly the price is enough. The queue and the fish in hand would each call for
             // another goal, so the case also proves that the unlock ranks above both.
             w.money = 150;
             w.counter->queue = 3;
             w.player.load = {1, 1};
         },
         Kind::Unlock,
         2,
         {6, 0}},
        {"a part already paid: the rest is what counts",
         [](WorldSnapshot& w) {
             // 40 is far below the first price of 150 but covers the 40 still owed.
             w.money = 40;
             w.nextUnlock->stillToPay = 40;
         },
         Kind::Unlock,
         2,
         {6, 0}},
        {"one short of the unlock, customers queue: serve",
         [](WorldSnapshot& w) {
             // The fish in hand would fit on rack 1, so this also shows serving ranked above
             // stocking. Goals at the counter are expected under index 1000, which the snapshot
             // does not set.
             w.money = 149;
             w.counter->queue = 1;
             w.player.load = {1};
         },
         Kind::Serve,
         1000,
         {0, 6}},
        {"items in hand and room on their rack: stock it, at the spot nearest the otter",
         [](WorldSnapshot& w) {
             // From (2, 2) the spot (3, 1) is about 1.4 away and (3, -1) about 3.2, so the second
             // spot in the list wins.
             w.player.load = {1, 1};
             w.player.at = {2, 2};
         },
         Kind::Stock,
         1,
         {3, 1}},
        {"items nobody can take: dump them",
         [](WorldSnapshot& w) { w.player.load = {7}; },
         Kind::Dump,
         0,
         {5, 5}},
        {"the bucket holds a hand's worth the racks need: take it",
         [](WorldSnapshot& w) { w.fishRooms[0].bucketCount = 4; },
         Kind::TakeFish,
         101,
         {-3, -2}},
        {"the bucket holds less than a hand's worth: keep fishing",
         [](WorldSnapshot& w) { w.fishRooms[0].bucketCount = 3; },
         Kind::Fish,
         101,
         {-4, 0}},
        {"the bucket holds all the racks still need: take it",
         [](WorldSnapshot& w) {
             // With 5 of 6 on the rack one fish is all it needs, so a bucket of one is worth the
             // walk although the hands hold 4.
             w.racks[0].stock = 5;
             w.fishRooms[0].bucketCount = 1;
         },
         Kind::TakeFish,
         101,
         {-3, -2}},
        {"a full bucket is taken even if it is less than a hand",
         [](WorldSnapshot& w) {
             // The rack lacks 4 and the hands hold 4, but a bucket with room for 2 can never reach
             // that; waiting for a full hand would never end.
             w.fishRooms[0].bucketCapacity = 2;
             w.fishRooms[0].bucketCount = 2;
         },
         Kind::TakeFish,
         101,
         {-3, -2}},
        {"holding items of a full rack: wait at the counter",
         [](WorldSnapshot& w) {
             // Unlike kind 7 above, kind 1 has a rack that will take it once something sells, so
             // the fish is kept and not dumped. The bucket is left alone because the rack lacks
             // nothing.
             w.racks[0].stock = 6;
             w.player.load = {1};
             w.fishRooms[0].bucketCount = 2;
         },
         Kind::Wait,
         1000,
         {0, 6}},
        {"racks stocked: wait at the counter",
         [](WorldSnapshot& w) { w.racks[0].stock = 6; },
         Kind::Wait,
         1000,
         {0, 6}},
        {"a closed room is not fished",
         [](WorldSnapshot& w) { w.fishRooms[0].open = false; },
         Kind::Wait,
         1000,
         {0, 6}},
        {"nothing to do and no counter: stand",
         [](WorldSnapshot& w) {
             // Without a counter to wait at, the target is the otter's own position and the
             // facility index is 0.
             w.racks[0].stock = 6;
             w.counter.reset();
             w.player.at = {1, -1};
         },
         Kind::Wait,
         0,
         {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so changes do not add up from one to the next.
        WorldSnapshot w = FirstStage();
        c.change(w);
        const Goal g = ChooseGoal(w);
        // Comparing names makes a failure readable, where the bare enum values would not say which
        // goal was chosen.
        EXPECT_EQ(autoplay::GoalName(g.kind), autoplay::GoalName(c.kind));
        EXPECT_EQ(g.facilityIdx, c.facilityIdx);
        EXPECT_EQ(g.target, c.target);
    }
}

// A serve goal has two points: the target to stand on and the point to push toward from there.
// Here the otter stands at (0, 6) and leans toward the counter at (0, 5).
TEST(GoalChoice, ServingLeansOnTheCounterFromTheServersSide) {
    WorldSnapshot w = FirstStage();
    w.counter->queue = 2;
    const Goal g = ChooseGoal(w);
    ASSERT_EQ(g.kind, Kind::Serve);
    EXPECT_EQ(g.target, (Vec2{0, 6}));
    EXPECT_EQ(g.leanToward, (Vec2{0, 5}));
    // The queue of 2 is still there, so the closed counter alone must rule out serving.
    w.counter->open = false;
    EXPECT_NE(ChooseGoal(w).kind, Kind::Serve) << "a closed counter serves nobody";
}

TEST(GoalChoice, StocksTheRackWithTheMostRoomAndFishesWhereRacksNeedMost) {
    WorldSnapshot w = FirstStage();
    // Rack 5 lacks 6 items and rack 1 lacks 4. Rack 1 is also much nearer to the otter at (0, 0),
    // so the case shows that room counts for more than distance.
    w.racks.push_back({5, 1, true, 0, 6, {}, {8, 0}});  // a second rack of kind 1, empty, no spots
    w.player.load = {1};
    const Goal stock = ChooseGoal(w);
    EXPECT_EQ(stock.kind, Kind::Stock);
    EXPECT_EQ(stock.facilityIdx, 5);
    EXPECT_EQ(stock.target, (Vec2{8, 0})) << "a rack without spots is walked to itself";

    WorldSnapshot rooms = FirstStage();
    rooms.racks.push_back({2, 2, true, 0, 6, {}, {8, 0}});
    // Room 102 feeds kind 2 and is farther from the otter than room 101, so it can only win by its
    // rack's greater need.
    rooms.fishRooms.push_back({102, 2, true, {-6, 3}, {-5, 3}, 0, 5});
    EXPECT_EQ(ChooseGoal(rooms).facilityIdx, 102) << "rack 2 lacks 6, rack 1 only 4";
}

// A busy stage: everything open, a checkout worker, a fishing worker in each room, one transport worker
// awake; rack 1 (kind 1) and rack 2 (kind 2) from rooms 101 and 102, station 1001 cooking dish 3 from
// kind 1 onto rack 5. Racks stocked, the station's slot full: nothing to do.
WorldSnapshot BusyStage() {
    WorldSnapshot w;
    w.money = 10;
    // The last value says that a checkout worker stands at the counter.
    w.counter = autoplay::CounterView{true, {0, 5}, {0, 6}, 0, true};
    w.racks.push_back({1, 1, true, 8, 8, {{3, -1}}, {3, 0}});
    w.racks.push_back({2, 2, true, 8, 8, {{-3, -1}}, {-3, 0}});
    w.racks.push_back({5, 3, true, 6, 6, {{6, -1}}, {6, 0}});
    // The last value says that a worker fishes in the room; the numbers before it are the bucket,
    // 0 of 10.
    w.fishRooms.push_back({101, 1, true, {-4, 8}, {-3, 6}, 0, 10, true});
    w.fishRooms.push_back({102, 2, true, {4, 8}, {3, 6}, 0, 10, true});
    autoplay::StationView station;
    station.facilityIdx = 1001;
    station.open = true;
    station.dishKind = 3;
    // One slot, for kind 1, with 4 of 4 filled. Cases empty it to make the station need fish.
    station.slots = {{1, 4, 4}};
    station.tableCapacity = 4;
    // Ingredients are handed in at the first place and finished dishes picked up at the second, so
    // feeding and fetching dishes have different targets.
    station.feedAt = {-5, 2};
    station.tableAt = {-2, 2};
    w.stations.push_back(station);
    w.workers.push_back({1, {6, -2}, false});
    w.trashAt = Vec2{5, 5};
    w.player.at = {0, 0};
    w.player.capacity = 4;
    return w;
}

// Here the unchanged stage gives Wait at the otter's own place, (0, 0), with index 0. A case that
// expects this says that its change must not tempt the player to act.
TEST(GoalChoice, OnABusyStageTakesTheFirstNeedInOrder) {
    struct Case {
        const char* what;
        std::function<void(WorldSnapshot&)> change;
        Kind kind;
        int facilityIdx;
        Vec2 target;
    };
    const Case cases[] = {
        {"a broken station before anything else, in its ingredient area",
         [](WorldSnapshot& w) {
             // Four needs at once: a broken station, a napping worker, a vehicle and an unlock for
             // 5 that the 10 coins would pay. Only the repair may be chosen.
             w.stations[0].broken = true;
             w.workers[0].napping = true;
             w.vehicle = autoplay::VehicleView{{4, -10}, false};
             w.nextUnlock = autoplay::UnlockSpotView{6, {6, 0}, 5};
         },
         Kind::Repair,
         1001,
         {-5, 2}},
        {"a closed station's state is nobody's business",
         [](WorldSnapshot& w) {
             w.stations[0].broken = true;
             w.stations[0].open = false;
         },
         Kind::Wait,
         0,
         {0, 0}},
        {"a napping worker next: walk up to it",
         [](WorldSnapshot& w) {
             // Worker 1 stays awake, so the index 2 and the place (6, -3) prove that the napping
             // one was picked. The vehicle is there to show that waking ranks above it.
             w.workers.push_back({2, {6, -3}, true});
             w.vehicle = autoplay::VehicleView{{4, -10}, false};
         },
         Kind::Wake,
         2,
         {6, -3}},
        {"the vehicle while its offer has not opened",
         [](WorldSnapshot& w) {
             w.vehicle = autoplay::VehicleView{{4, -10}, false};
         },
         Kind::Vehicle,
         0,
         {4, -10}},
        {"the vehicle whose offer opened is left alone",
         [](WorldSnapshot& w) {
             w.vehicle = autoplay::VehicleView{{4, -10}, true};
         },
         Kind::Wait,
         0,
         {0, 0}},
        {"a queue a checkout worker serves is not served; nor is its post waited at",
         [](WorldSnapshot& w) { w.counter->queue = 3; },
         Kind::Wait,
         0,
         {0, 0}},
        {"a station whose slot has room takes the fish in hand before the rack does",
         [](WorldSnapshot& w) {
             // The rack has more room, 8 against the slot's 2, so the choice goes by kind of need
             // and not by amount.
             w.stations[0].slots[0].count = 2;
             w.racks[0].stock = 0;
             w.player.load = {1};
         },
         Kind::Feed,
         1001,
         {-5, 2}},
        {"but customers waiting at the empty rack of that kind come first",
         [](WorldSnapshot& w) {
             // The slot is now quite empty too; the single waiting customer is what turns the
             // order around.
             w.stations[0].slots[0].count = 0;
             w.racks[0].stock = 0;
             w.racks[0].waiting = 1;
             w.player.load = {1};
         },
         Kind::Stock,
         1,
         {3, -1}},
        {"a station a transport worker has taken on is left to it",
         [](WorldSnapshot& w) {
             // Rack 1 is full, so the claimed slot is the only place that lacks fish. The 6 in the
             // bucket must not draw the player to it.
             w.stations[0].slots[0].count = 0;
             w.stations[0].claimed = true;
             w.fishRooms[0].bucketCount = 6;
         },
         Kind::Wait,
         0,
         {0, 0}},
        {"a station a worker has taken on while customers wait at its empty dish rack: help it",
         [](WorldSnapshot& w) {
             // The same claimed station, but its dish goes to rack 5, which is empty with two
             // customers waiting. That lifts the claim, and a single fish is worth taking although
             // the slot lacks 4.
             w.stations[0].slots[0].count = 0;
             w.stations[0].claimed = true;
             w.racks[2].stock = 0;
             w.racks[2].waiting = 2;
             w.fishRooms[0].bucketCount = 1;
         },
         Kind::TakeFish,
         101,
         {-3, 6}},
        {"and take what dishes there are to them",
         [](WorldSnapshot& w) {
             // The slot is full here, so nothing needs feeding; one finished dish is enough to
             // fetch, without waiting for a hand's worth.
             w.stations[0].claimed = true;
             w.stations[0].dishes = 1;
             w.racks[2].stock = 0;
             w.racks[2].waiting = 2;
         },
         Kind::TakeDish,
         1001,
         {-2, 2}},
        {"a starving station nobody has taken on: fetch what it lacks",
         [](WorldSnapshot& w) {
             // With both fish racks full, the slot's 4 missing fish are the only reason to go to
             // the bucket.
             w.stations[0].slots[0].count = 0;
             w.fishRooms[0].bucketCount = 6;
         },
         Kind::TakeFish,
         101,
         {-3, 6}},
        {"a station with a full table is not starving",
         [](WorldSnapshot& w) {
             // Four dishes fill the table's capacity of 4, so the empty slot does not count as a
             // need. Rack 5 is full as well, which leaves the dishes where they are.
             w.stations[0].slots[0].count = 0;
             w.stations[0].dishes = 4;
             w.fishRooms[0].bucketCount = 6;
         },
         Kind::Wait,
         0,
         {0, 0}},
        {"dishes on a table nobody has taken on, their rack short of a hand's worth: take them",
         [](WorldSnapshot& w) {
             // Rack 5 lacks 4 of its 6, the table has 4 and the hands hold 4, so one trip fills
             // the rack.
             w.racks[2].stock = 2;
             w.stations[0].dishes = 4;
         },
         Kind::TakeDish,
         1001,
         {-2, 2}},
        {"dishes a worker comes for are left to it",
         [](WorldSnapshot& w) {
             // Same numbers as the case before; only the claim differs, and with no customers
             // waiting at the rack it stands.
             w.racks[2].stock = 2;
             w.stations[0].dishes = 4;
             w.stations[0].claimed = true;
         },
         Kind::Wait,
         0,
         {0, 0}},
        {"a room with a fishing worker is not fished by the player",
         [](WorldSnapshot& w) { w.racks[1].stock = 0; },
         Kind::Wait,
         0,
         {0, 0}},
        {"a room without one is",
         [](WorldSnapshot& w) {
             // Rack 2 lacks all 8 and the bucket of room 102 is empty, so with its worker gone the
             // player has to fish.
             w.racks[1].stock = 0;
             w.fishRooms[1].staffed = false;
         },
         Kind::Fish,
         102,
         {4, 8}},
        {"full hands nothing can take, customers at an empty rack only fishing fills: dump",
         [](WorldSnapshot& w) {
             // The two fish are kind 1, and both rack 1 and the slot are full. The customers need
             // kind 2, which the player must fish for, so the hands are cleared even at 2 of 4.
             w.racks[1].stock = 0;
             w.racks[1].waiting = 2;
             w.fishRooms[1].staffed = false;
             w.player.load = {1, 1};
         },
         Kind::Dump,
         0,
         {5, 5}},
        {"customers at an empty rack only fishing fills: no other station is fed meanwhile",
         [](WorldSnapshot& w) {
             // The slot could take the fish, but its dish is for rack 5, which is full. Feeding it
             // would only delay the customers at rack 2, so the fish is dumped.
             w.racks[1].stock = 0;
             w.racks[1].waiting = 2;
             w.fishRooms[1].staffed = false;
             w.stations[0].slots[0].count = 1;
             w.player.load = {1};
         },
         Kind::Dump,
         0,
         {5, 5}},
        {"but the station cooking for an empty rack customers wait at is fed first, before a nearer one",
         [](WorldSnapshot& w) {
             w.stations[0].slots[0].count = 1;
             // A copy, so adding it to the list below cannot disturb it. Station 1002 cooks dish 4
             // for rack 6, which is empty with a customer waiting, and its second slot takes the
             // kind 1 fish in hand. From (0, 0) its feeding place is about 7.3 away and that of
             // 1001 about 5.4, so need has to beat distance.
             autoplay::StationView second = w.stations[0];
             second.facilityIdx = 1002;
             second.dishKind = 4;
             second.slots = {{2, 0, 4}, {1, 0, 4}};
             second.feedAt = {7, 2};
             w.stations.push_back(second);
             w.racks.push_back({6, 4, true, 0, 6, {{8, -1}}, {8, 0}});
             w.racks.back().waiting = 1;
             w.player.load = {1};
         },
         Kind::Feed,
         1002,
         {7, 2}},
        {"the same with nobody waiting: hold on",
         [](WorldSnapshot& w) {
             // Without waiting customers the fish in hand is not wasted: the otter keeps it until
             // something can take it, even though rack 2 is empty and its room has no worker.
             w.racks[1].stock = 0;
             w.fishRooms[1].staffed = false;
             w.player.load = {1, 1};
         },
         Kind::Wait,
         0,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldSnapshot w = BusyStage();
        c.change(w);
        const Goal g = ChooseGoal(w);
        EXPECT_EQ(autoplay::GoalName(g.kind), autoplay::GoalName(c.kind));
        EXPECT_EQ(g.facilityIdx, c.facilityIdx);
        EXPECT_EQ(g.target, c.target);
    }
}

}  // namespace
