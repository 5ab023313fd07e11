// The stage reader's probes on stand-ins that have the members the game's design gives the stage's
// classes: what the reader will see once the placeholder classes are replaced. Each stand-in holds only
// what the reader reads.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "Game/Data/FacilityData.h"
#include "Game/World/FishComponent.h"
#include "Quilmar/Scripts/Config.h"
#include "autoplay/StageProbes.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Property.h"
#include "support/Harness.h"

namespace {

using namespace autoplay::detail;
using autoplay::ItemPlace;
using autoplay::StageReading;
using eng::Vec2;

// The count is taken from the list itself, so a test only has to fill FishStackComponent and the
// two cannot disagree.
struct Bucket : eng::Component {
    int32_t FishIdx = 3;
    int32_t CapacityMaxCount = 5;
    std::vector<eng::Ref<FishComponent>> FishStackComponent;
    int32_t GetFishCount() const { return static_cast<int32_t>(FishStackComponent.size()); }
};
// The post is an object of its own, so the place where a worker stands can differ from the
// cushion's position.
struct Cushion : eng::Component {
    eng::Ref<eng::SceneObject> post;
    eng::SceneObject* GetFishCasherTr() const { return post.Get(); }
};
// The getters differ in shape on purpose of the probes' reach: the bucket and the pickup point
// come as raw pointers, the cushion as a Ref. An unset Ref gives null through the raw getters.
struct Room : eng::Component {
    eng::Ref<Bucket> bucket;
    eng::Ref<Cushion> cushion;
    eng::Ref<eng::SceneObject> pickup;
    int32_t FacilityIdx() const { return 103; }
    bool IsOpenFacility() const { return true; }
    Bucket* GetBucketComponent() const { return bucket.Get(); }
    eng::Ref<Cushion> GetCushionComponent() const { return cushion; }
    eng::SceneObject* GetBucketCarryCasherTr() const { return pickup.Get(); }
};
struct Rack : eng::Component {
    Config::FoodType FishTypeIdx = static_cast<Config::FoodType>(3);
    // The leading `::` is needed because the member has the same name as its class. The record is
    // for facility 4, is open, and stores a count of 2, which the rack test expects as the stock.
    std::shared_ptr<::FacilityData> FacilityData = std::make_shared<::FacilityData>(4, 0, true, 2);
    int32_t CapacityMaxCount = 6;
    std::vector<eng::Ref<eng::SceneObject>> ConsumerWaitTr;
    std::vector<eng::Ref<FishComponent>> stock;
    int32_t FacilityIdx() const { return 4; }
    bool IsOpenFacility() const { return FacilityData->IsOpen; }
    std::vector<FishComponent*> GetFishComponentList() const {  // a copy, as the design's rack gives
        std::vector<FishComponent*> copy;
        for (const auto& f : stock) copy.push_back(f.Get());
        return copy;
    }
};
// The facility and the count are reactive properties and the rest are plain fields, so a probe has
// to unwrap the first two and read the others directly.
struct Customer : eng::Component {
    eng::rx::Property<int32_t> CurFacilityIdxProperty{1000};
    eng::rx::Property<int32_t> CurCountProperty{0};
    int32_t CurGoalValue = 1;
    bool IsCounter = true;
    int32_t CurCounterOrder = 1;
    std::vector<eng::Ref<FishComponent>> CurFishComponentList;
};
struct Counter : eng::Component {
    std::vector<eng::Ref<Customer>> CounterConsumerList;
    bool IsOpenFacility() const { return true; }
};
struct Otter : eng::Component {
    std::vector<eng::Ref<FishComponent>> load;
    const std::vector<eng::Ref<FishComponent>>& GetFishComponentList() const { return load; }
};
// The items being dumped are the keys of a map, so walking it yields pairs and not items; the
// probe has to take the item out of each pair.
struct Trash : eng::Component {
    eng::Ref<eng::SceneObject> stand;
    std::map<FishComponent*, float> ProcessingFish;
    std::vector<eng::Ref<Otter>> OtterList;
    eng::Ref<eng::SceneObject> GetConsumerTr() const { return stand; }
};
struct Slot : eng::Component {
    int32_t FishIdx = 1;
    int32_t MaxCount = 4;
    std::vector<eng::Ref<FishComponent>> FishComponentList;
};
// CasherTr is empty unless a test sets it, which is how the station test reaches both the fallback
// to the table's own position and the pickup point.
struct Table : eng::Component {
    eng::Ref<eng::SceneObject> CasherTr;
    std::deque<eng::Ref<FishComponent>> FoodComponetQueue;
};
struct Area : eng::Component {};
// CurState starts at Idle, so a station is not broken until a test says so. CarryCasherWaitTr
// starts empty, which leaves ColAction as the place to feed from.
struct Station : eng::Component {
    enum class State { None, Working, Break, Idle };
    State CurState = State::Idle;
    int32_t FoodIdx = 3;
    int32_t CapacityMaxCount = 4;
    std::vector<eng::Ref<Slot>> CookedMaterialList;
    eng::Ref<Table> TableComponent;
    eng::Ref<Area> ColAction;
    eng::Ref<eng::SceneObject> CarryCasherWaitTr;
    std::vector<eng::Ref<Otter>> CasherOtterList;
    int32_t FacilityIdx() const { return 1001; }
    bool IsOpenFacility() const { return true; }
};
// The defaults describe a worker who is napping: asleep, with no waking begun. The test changes
// one field at a time from there.
struct Worker : eng::Component {
    enum class OtterState { Idle, Sleep, SleepMove };
    OtterState CurState = OtterState::Sleep;
    bool IsSleepStart = false;
};
struct Vehicle : eng::Component {
    bool IsOpenPopup = false;
};

// These checks run at compile time: if a member above is renamed or changes its shape so that a
// probe no longer recognises it, the build stops here instead of a test failing on an empty
// reading.
static_assert(RackKnowsKind<Rack>);
static_assert(RoomHasBucket<Room>);
static_assert(BucketListsFish<Room>);
static_assert(RoomHasFishingSpot<Room>);
static_assert(RoomHasPickupPoint<Room>);
static_assert(CounterHasQueue<Counter>);
static_assert(TrashHasStandPoint<Trash>);
static_assert(TrashListsDumping<Trash>);
static_assert(CustomerCarries<Customer>);
static_assert(CustomerHasSteps<Customer>);
static_assert(StationListsItems<Station>);
static_assert(StationShowsWork<Station>);
static_assert(WorkerNaps<Worker>);
static_assert(VehicleKnowsOffer<Vehicle>);

// googletest creates a new fixture for each test, so each one starts with an empty reading in
// `out`. A test that needs a second, independent reading declares its own.
class StageProbes : public testing::Test {
  protected:
    // The component sits on a new object of its own at the given position, with z at 0. The
    // returned pointer does not own it.
    template <class T>
    T* Make(Vec2 at = {}) {
        eng::SceneObject* o = eng::SceneObject::Create("StandIn");
        o->GetTransform().SetPosition({at.x, at.y, 0.f});
        return o->AddComponent<T>();
    }
    // A bare object that serves only as a position, for the spots that the game's classes refer to
    // by scene object.
    eng::SceneObject* Point(Vec2 at) {
        eng::SceneObject* o = eng::SceneObject::Create("Point");
        o->GetTransform().SetPosition({at.x, at.y, 0.f});
        return o;
    }
    FishComponent* Item(int32_t kind) {
        FishComponent* f = Make<FishComponent>();
        f->FishIdx = kind;
        return f;
    }
    // The places the reading lists for `item`.
    std::vector<ItemPlace> PlacesOf(const FishComponent* item) const {
        // Items are matched by id, and each listing is kept, so comparing with a one-element list
        // also proves that the item was not listed twice. Inside the loop `h` is a holding and
        // hides the harness of the same name.
        std::vector<ItemPlace> places;
        for (const auto& h : out.items.holdings)
            if (h.item == autoplay::IdOf(*item)) places.push_back(h.place);
        return places;
    }

    testing_support::Harness h;
    StageReading out;
};

TEST_F(StageProbes, ARackGivesItsKindStockSpotsAndItems) {
    Rack* rack = Make<Rack>({5, 0});
    // Neither spot is at the rack's own (5, 0), so the expected points can only come from this
    // list, in its order.
    rack->ConsumerWaitTr = {Point({5, -1}), Point({4, 0})};
    FishComponent* a = Item(3);
    FishComponent* b = Item(3);
    rack->stock = {a, b};
    ReadRack(*rack, out);
    ASSERT_EQ(out.world.racks.size(), 1u);
    const autoplay::RackView& view = out.world.racks[0];
    EXPECT_EQ(view.facilityIdx, 4);
    EXPECT_EQ(view.kind, 3);
    EXPECT_TRUE(view.open);
    EXPECT_EQ(view.stock, 2) << "the record's stored count";
    EXPECT_EQ(view.capacity, 6);
    EXPECT_EQ(view.at, (Vec2{5, 0}));
    EXPECT_EQ(view.standAt, (std::vector<Vec2>{{5, -1}, {4, 0}}));
    EXPECT_EQ(PlacesOf(a), (std::vector<ItemPlace>{{ItemPlace::Kind::Rack, 4}}));
    EXPECT_EQ(PlacesOf(b).size(), 1u);
}

TEST_F(StageProbes, AFishRoomGivesItsBucketFishingSpotAndPickupPoint) {
    Room* room = Make<Room>({-5, 0});
    // Room, bucket, cushion, post and pickup point all have different positions, so a probe that
    // read the wrong one would give a wrong point below.
    room->bucket = Make<Bucket>({-5, -1});
    room->cushion = Make<Cushion>({-6, 0});
    room->cushion->post = Point({-6.5f, 0.5f});
    room->pickup = Point({-4, -2});
    FishComponent* caught = Item(3);
    room->bucket->FishStackComponent = {caught};
    ReadFishRoom(*room, out);
    ASSERT_EQ(out.world.fishRooms.size(), 1u);
    const autoplay::FishRoomView& view = out.world.fishRooms[0];
    EXPECT_EQ(view.facilityIdx, 103);
    EXPECT_EQ(view.kind, 3);
    EXPECT_EQ(view.bucketCount, 1);
    EXPECT_EQ(view.bucketCapacity, 5);
    EXPECT_EQ(view.fishingAt, (Vec2{-6.5f, 0.5f})) << "where a fishing worker stands";
    EXPECT_EQ(view.bucketAt, (Vec2{-4, -2})) << "where carrying otters stand";
    // The place carries the room's number, 103: the bucket has none of its own.
    EXPECT_EQ(PlacesOf(caught), (std::vector<ItemPlace>{{ItemPlace::Kind::Bucket, 103}}));
}

// Reads the queue first and then one customer from it, and last reads the counter again without a
// post to reach the fallback position.
TEST_F(StageProbes, TheCounterGivesItsQueueAndACustomerItsStepAndLoad) {
    Counter* counter = Make<Counter>({0, 4});
    Customer* first = Make<Customer>({0, 3});
    Customer* second = Make<Customer>({0, 2});
    counter->CounterConsumerList = {first, second};
    // The post is handed in by the caller and is not looked up on the counter, so `at` and
    // `standAt` are checked apart.
    ReadCounter(*counter, Vec2{0, 5}, out);
    ASSERT_TRUE(out.world.counter);
    EXPECT_EQ(out.world.counter->queue, 2);
    EXPECT_EQ(out.world.counter->at, (Vec2{0, 4}));
    EXPECT_EQ(out.world.counter->standAt, (Vec2{0, 5}));
    // The ids keep the order of CounterConsumerList, front of the queue first.
    EXPECT_EQ(out.queued, (std::vector<autoplay::ObjectId>{autoplay::IdOf(*first), autoplay::IdOf(*second)}));

    FishComponent* bought = Item(3);
    second->CurFishComponentList = {bought};
    const autoplay::CustomerState state = StateOf(*second);
    EXPECT_EQ(state.at, (Vec2{0, 2}));
    EXPECT_EQ(state.facilityIdx, 1000);
    EXPECT_EQ(state.wanted, 1);
    EXPECT_TRUE(state.queued);
    EXPECT_EQ(state.counterOrder, 1);
    // CurCountProperty is still 0 here, so the 1 can only come from the list of carried items.
    EXPECT_EQ(state.carried, 1);
    // The 7 is the number the caller gives this customer, and the item's place is recorded under
    // it.
    AddCustomerItems(*second, 7, out);
    EXPECT_EQ(PlacesOf(bought), (std::vector<ItemPlace>{{ItemPlace::Kind::Customer, 7}}));

    // A fresh reading keeps this second pass apart from the values already checked in `out`.
    StageReading withoutPost;
    ReadCounter(*counter, std::nullopt, withoutPost);
    EXPECT_EQ(withoutPost.world.counter->standAt, (Vec2{0, 4})) << "no post: the counter itself";
}

// Two lists are told apart here: holdings say where an item is now, trashBound says which items
// are on their way out. The flying item belongs to both, the carried one only to the second.
TEST_F(StageProbes, TheTrashCanGivesWhatItDumpsAndTheLoadsOfOttersAtIt) {
    Trash* trash = Make<Trash>({6, 6});
    trash->stand = Point({6, 5});
    FishComponent* flying = Item(3);
    FishComponent* carried = Item(4);
    trash->ProcessingFish = {{flying, 12.5f}};
    Otter* otter = Make<Otter>();
    otter->load = {carried};
    trash->OtterList = {otter};
    ReadTrashCan(*trash, out);
    EXPECT_EQ(out.world.trashAt, (Vec2{6, 5}));
    EXPECT_TRUE(out.items.trashCanRead);
    // The place is numbered 0, since the can has no facility number here.
    EXPECT_EQ(PlacesOf(flying), (std::vector<ItemPlace>{{ItemPlace::Kind::TrashCan, 0}}));
    // The items in flight come first and the loads of the otters at the can after them.
    EXPECT_EQ(out.items.trashBound,
              (std::vector<autoplay::ObjectId>{autoplay::IdOf(*flying), autoplay::IdOf(*carried)}));
    // A holding here as well would put one item in two places once the otter's load is read.
    EXPECT_TRUE(PlacesOf(carried).empty()) << "the otter's own load lists it";
}

// Reads the station twice: first working, with no drop or pickup point set, then broken, with both
// set, so each position is checked with its fallback and with its own point.
TEST_F(StageProbes, ACookingStationGivesItsItemsItsWorkAndTheLoadsOfOttersFeedingIt) {
    Station* station = Make<Station>({-4, 3});
    Slot* slot = Make<Slot>();
    Slot* unused = Make<Slot>();
    unused->MaxCount = 0;  // a layout slot the recipe leaves out
    station->CookedMaterialList = {slot, unused};
    station->TableComponent = Make<Table>({-2, 3});
    station->ColAction = Make<Area>({-5, 2});
    FishComponent* ingredient = Item(1);
    FishComponent* dish = Item(3);
    slot->FishComponentList = {ingredient};
    station->TableComponent->FoodComponetQueue = {dish};
    Otter* feeder = Make<Otter>();
    FishComponent* handed = Item(1);
    feeder->load = {handed};
    station->CasherOtterList = {feeder};

    // The flag is the caller's claim on the station and comes back unchanged as `claimed`; the
    // second reading passes false.
    ReadStation(*station, true, out);
    EXPECT_EQ(PlacesOf(ingredient), (std::vector<ItemPlace>{{ItemPlace::Kind::CookSlot, 1001}}));
    EXPECT_EQ(PlacesOf(dish), (std::vector<ItemPlace>{{ItemPlace::Kind::CookTable, 1001}}));
    EXPECT_TRUE(PlacesOf(handed).empty()) << "the otter's own load lists it";
    // The handed item is bound for the station but not yet in a slot, so it is kept out of the
    // holdings above.
    EXPECT_EQ(out.items.stationBound, (std::vector<autoplay::ObjectId>{autoplay::IdOf(*handed)}));
    ASSERT_EQ(out.world.stations.size(), 1u);
    const autoplay::StationView& view = out.world.stations[0];
    EXPECT_EQ(view.facilityIdx, 1001);
    EXPECT_TRUE(view.open);
    EXPECT_FALSE(view.broken);
    EXPECT_TRUE(view.claimed);
    EXPECT_EQ(view.dishKind, 3);
    // The slot view holds the kind 1, the one item in it and the room for 4. The second slot is
    // dropped because its MaxCount is 0.
    EXPECT_EQ(view.slots, (std::vector<autoplay::SlotView>{{1, 1, 4}})) << "only the recipe's slots";
    EXPECT_EQ(view.dishes, 1);
    EXPECT_EQ(view.tableCapacity, 4);
    EXPECT_EQ(view.feedAt, (Vec2{-5, 2})) << "no drop point: the ingredient area";
    EXPECT_EQ(view.tableAt, (Vec2{-2, 3})) << "no pickup point: the table";

    station->CurState = Station::State::Break;
    // ColAction stays set at (-5, 2), so the result below shows that the drop point wins over the
    // area when both exist.
    station->CarryCasherWaitTr = Point({-5, 1.5f});
    station->TableComponent->CasherTr = Point({-2, 2});
    // Read into a new StageReading, so index 0 is this second reading and not the first one.
    StageReading broken;
    ReadStation(*station, false, broken);
    EXPECT_TRUE(broken.world.stations[0].broken);
    EXPECT_FALSE(broken.world.stations[0].claimed);
    EXPECT_EQ(broken.world.stations[0].feedAt, (Vec2{-5, 1.5f}));
    EXPECT_EQ(broken.world.stations[0].tableAt, (Vec2{-2, 2}));
}

// Each ReadWorker call appends an entry, so three readings of one worker in three states can be
// compared by index. ReadVehicle instead replaces the single vehicle view.
TEST_F(StageProbes, AWorkerNapsOnlyAsleepAndNotWakingAndTheVehicleKeepsItsOffer) {
    Worker* worker = Make<Worker>({6, -2});
    ReadWorker(*worker, 3, out);
    worker->IsSleepStart = true;  // touched: waking up
    ReadWorker(*worker, 3, out);
    worker->IsSleepStart = false;
    worker->CurState = Worker::OtterState::SleepMove;  // on its way to the nap spot
    ReadWorker(*worker, 3, out);
    ASSERT_EQ(out.world.workers.size(), 3u);
    EXPECT_EQ(out.world.workers[0].number, 3);
    EXPECT_EQ(out.world.workers[0].at, (Vec2{6, -2}));
    EXPECT_TRUE(out.world.workers[0].napping);
    EXPECT_FALSE(out.world.workers[1].napping);
    // SleepMove does not count as a nap even with IsSleepStart false: both the Sleep state and no
    // waking are needed.
    EXPECT_FALSE(out.world.workers[2].napping);

    Vehicle* vehicle = Make<Vehicle>({4, -10});
    // The flag passed in tells whether an offer was made earlier. The view is offered when either
    // it or the open popup says so: false with false gives no, and either one true gives yes.
    ReadVehicle(*vehicle, false, out);
    ASSERT_TRUE(out.world.vehicle);
    EXPECT_EQ(out.world.vehicle->at, (Vec2{4, -10}));
    EXPECT_FALSE(out.world.vehicle->offered);
    vehicle->IsOpenPopup = true;
    ReadVehicle(*vehicle, false, out);
    EXPECT_TRUE(out.world.vehicle->offered);
    vehicle->IsOpenPopup = false;  // the player stepped off: the popup flag clears, the offer was made
    ReadVehicle(*vehicle, true, out);
    EXPECT_TRUE(out.world.vehicle->offered);
}

TEST_F(StageProbes, ItemsAndPointsReadFromEveryShapeAHolderMayGiveThem) {
    FishComponent* fish = Item(2);
    fish->GetTransform().SetPosition({1, 2, 0});
    EXPECT_EQ(AsFish(fish), fish);
    EXPECT_EQ(AsFish(eng::Ref<FishComponent>(fish)), fish);
    // This is the element type of a map from item to time, as the trash can's ProcessingFish has
    // it.
    EXPECT_EQ(AsFish(std::pair<FishComponent* const, float>(fish, 0.f)), fish);
    // An empty Ref gives null and does not fail, so a holder's list may contain unset entries.
    EXPECT_EQ(AsFish(eng::Ref<FishComponent>()), nullptr);
    EXPECT_EQ(AsFish(42), nullptr) << "not an item at all";
    EXPECT_EQ(PointOf(fish), (Vec2{1, 2}));
    EXPECT_EQ(PointOf(&fish->GetSceneObject()), (Vec2{1, 2}));
    EXPECT_EQ(PointOf(eng::Ref<eng::SceneObject>(&fish->GetSceneObject())), (Vec2{1, 2}));
    EXPECT_EQ(PointOf(&fish->GetTransform()), (Vec2{1, 2}));
    // Only x and y are kept; the 5 in z is dropped.
    EXPECT_EQ(PointOf(eng::Vec3{3, 4, 5}), (Vec2{3, 4}));
    // An unset reference gives no point at all instead of (0, 0), so the caller can tell it from a
    // real position and fall back.
    EXPECT_EQ(PointOf(eng::Ref<eng::SceneObject>()), std::nullopt);
    // Destroyed items are not visited.
    std::vector<FishComponent*> list{fish, Item(2)};
    // The pointer stays in the list after Destroy, so it is ForEachFish that has to skip it: two
    // entries, one visit.
    list[1]->GetSceneObject().Destroy();
    int visited = 0;
    ForEachFish(list, [&](const FishComponent&) { ++visited; });
    EXPECT_EQ(visited, 1);
}

}  // namespace
