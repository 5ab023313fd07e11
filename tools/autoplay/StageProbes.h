/*
 * Turns the game's stage objects into the plain views and item lists of a StageReading. Concepts
 * test at compile time which members a class has, small generic helpers reach through pointers,
 * handles and map entries, and a Read function for each kind of object fills its view from what
 * the concepts allow. The readers are templates because if constexpr drops a branch uncompiled
 * only where its condition depends on a template parameter. They append to the reading or
 * overwrite parts of it but do not clear its lists, so the caller must empty it first.
 */
#pragma once
// How the stage reader reads each kind of stage object: one template per kind, written against the
// members the game's design gives the class (RackComponent::FishTypeIdx, FishRoomComponent::
// GetBucketComponent, CounterComponent::CounterConsumerList, Consumer::CurFishComponentList, ...). Each
// concept tells whether a class has those members; where it has not (a placeholder class), that part
// reads as nothing and StageWorldReader::BlindSpots names it. Holders may give items and points as
// pointers, Refs, map entries or values; anything else reads as nothing rather than failing the build.
//
// Integrator: when a class has been replaced and its concept still fails, the member has another name
// (or type) there: adapt the concept and its use here. StageProbesTest reads stand-ins with the
// design's members.
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>

#include "Game/World/FishComponent.h"
#include "Game/World/OtterBase.h"
#include "autoplay/StageWorldReader.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace autoplay::detail {

// Only asks whether std::begin and std::end compile; what the elements are is left to AsFish,
// which gives null for types it does not know.
template <class C>
concept Iterable = requires(const C& c) {
    std::begin(c);
    std::end(c);
};
// The cast is part of the test, so an integer and an enum both pass; ReadRack makes the same cast.
template <class T>
concept RackKnowsKind = requires(const T& r) {
    static_cast<int32_t>(r.FishTypeIdx);
};
// Expressions in a requires clause are checked for compiling and never run, so a bucket that is
// null at run time plays no part here; ReadFishRoom tests the pointer itself.
template <class T>
concept RoomHasBucket = requires(const T& r) {
    r.GetBucketComponent()->GetFishCount();
    r.GetBucketComponent()->CapacityMaxCount;
    r.GetBucketComponent()->FishIdx;
};
// Kept apart from RoomHasBucket so that the bucket's count and capacity can still be read where
// its list of fish cannot.
template <class T>
concept BucketListsFish = RoomHasBucket<T> && requires(const T& r) {
    requires Iterable<std::remove_cvref_t<decltype(r.GetBucketComponent()->FishStackComponent)>>;
};
template <class T>
concept RoomHasFishingSpot = requires(const T& r) {
    r.GetCushionComponent()->GetFishCasherTr();
};
template <class T>
concept RoomHasPickupPoint = requires(const T& r) {
    r.GetBucketCarryCasherTr();
};
template <class T>
concept CounterHasQueue = requires(const T& c) {
    requires Iterable<decltype(c.CounterConsumerList)>;
};
template <class T>
concept TrashHasStandPoint = requires(const T& t) {
    t.GetConsumerTr();
};
template <class T>
concept TrashListsDumping = requires(const T& t) {
    requires Iterable<decltype(t.ProcessingFish)>;
    requires Iterable<decltype(t.OtterList)>;
};
template <class T>
concept CustomerCarries = requires(const T& c) {
    requires Iterable<decltype(c.CurFishComponentList)>;
};
template <class T>
concept CustomerHasSteps = requires(const T& c) {
    c.CurFacilityIdxProperty.Value();
    c.CurCountProperty.Value();
    c.CurGoalValue;
    c.IsCounter;
    c.CurCounterOrder;
};
template <class T>
concept CustomerWaitsAtRacks = requires(const T& c) {
    c.State == T::CurState::WaitProduct;
    c.TargetRack.Get();
};
// Goes through the first slot to test the type of its item list. Nothing is evaluated, so an empty
// CookedMaterialList does no harm, but the slots must be pointers or handles that support the
// arrow.
template <class T>
concept StationListsItems = requires(const T& s) {
    requires Iterable<decltype(s.CookedMaterialList)>;
    requires Iterable<decltype((*std::begin(s.CookedMaterialList))->FishComponentList)>;
    requires Iterable<decltype(s.TableComponent->FoodComponetQueue)>;
    requires Iterable<decltype(s.CasherOtterList)>;
};
// Includes StationListsItems and asks for more, so ReadStation can record a station's items while
// its working state cannot be read. A single missing member fails the whole concept, and then no
// StationView is made.
template <class T>
concept StationShowsWork = StationListsItems<T> && requires(const T& s) {
    s.CurState == T::State::Break;
    static_cast<int32_t>(s.FoodIdx);
    static_cast<int32_t>(s.CapacityMaxCount);
    static_cast<int32_t>((*std::begin(s.CookedMaterialList))->FishIdx);
    static_cast<int32_t>((*std::begin(s.CookedMaterialList))->MaxCount);
    s.CarryCasherWaitTr;
    s.ColAction;
    s.TableComponent->CasherTr;
};
template <class T>
concept WorkerNaps = requires(const T& w) {
    w.CurState == T::OtterState::Sleep;
    static_cast<bool>(w.IsSleepStart);
};
template <class T>
concept FisherKnowsRoom = requires(const T& f) {
    static_cast<int32_t>(f.GetFacilityIdx());
};
template <class T>
concept VehicleKnowsOffer = requires(const T& v) {
    static_cast<bool>(v.IsOpenPopup);
};

// ---- generic access: holders give items and points as pointers, Refs, map entries or values; anything
// else reads as nothing rather than failing the build ----

template <class P>
auto* Deref(const P& p) {
    // The last branch returns a typed null instead of failing to compile, so callers can test the
    // result whatever the field's type is and simply skip what is neither a pointer nor has a
    // Get().
    if constexpr (std::is_pointer_v<P>)
        return p;
    else if constexpr (requires { p.Get(); })
        return p.Get();
    else
        return static_cast<const eng::Object*>(nullptr);
}

template <class E>
const FishComponent* AsFish(const E& e) {
    // For a map entry the key is taken as the item and the mapped value is ignored. The null
    // eng::Object pointer that Deref gives for unknown types does not convert to a FishComponent
    // pointer, so such types end in the nullptr branch.
    if constexpr (requires { e.first; })
        return AsFish(e.first);
    else if constexpr (std::is_convertible_v<decltype(Deref(e)), const FishComponent*>)
        return Deref(e);
    else
        return nullptr;
}

// Visits each live item of a holder's list.
template <class C, class F>
void ForEachFish(const C& items, F&& visit) {
    // Entries that give no fish and fish already being destroyed are passed over, so a count made
    // through the visitor can be lower than the size of the list.
    for (const auto& e : items)
        if (const FishComponent* fish = AsFish(e); fish && !fish->IsDestroying()) visit(*fish);
}

// Where a point field (an object, a component, a transform or a vector) is.
template <class P>
std::optional<eng::Vec2> PointOf(const P& p) {
    // A value with x and y is the point itself. This test has to come first, because Deref would
    // turn such a value into a null object.
    if constexpr (requires { p.x + p.y; }) {
        return eng::Vec2{p.x, p.y};
    } else {
        // The type of the target picks the branch at compile time: objects and components go
        // through GetTransform(), a transform is asked for its Position() directly. A null target,
        // or a type with neither, ends in nullopt, and the callers then keep a fallback position
        // or leave the spot out.
        const auto* target = Deref(p);
        if constexpr (requires { target->GetTransform().Position().xy(); }) {
            if (target) return target->GetTransform().Position().xy();
        } else if constexpr (requires { target->Position().xy(); }) {
            if (target) return target->Position().xy();
        }
        return std::nullopt;
    }
}

inline eng::Vec2 PositionOf(const eng::Component& c) {
    return c.GetTransform().Position().xy();
}

inline bool Live(const eng::Component* c) {
    return c && !c->IsDestroying();
}
// ---- one stage object each, into a StageReading ----

template <class Rack>
void ReadRack(const Rack& rack, StageReading& out) {
    RackView view;
    view.facilityIdx = rack.FacilityIdx();
    if constexpr (RackKnowsKind<Rack>) view.kind = static_cast<int32_t>(rack.FishTypeIdx);
    view.open = rack.IsOpenFacility();
    // Without a facility record the stock reads as 0, which StageWorldReader::Read later treats as
    // an empty rack for the customers waiting there.
    view.stock = rack.FacilityData ? rack.FacilityData->CapacityCountProperty.Value() : 0;
    view.capacity = rack.CapacityMaxCount;
    view.at = PositionOf(rack);
    // Spots that give no position are left out, so standAt can be shorter than ConsumerWaitTr and
    // its indices need not match that list.
    for (const auto& spot : rack.ConsumerWaitTr)
        if (std::optional<eng::Vec2> at = PointOf(spot)) view.standAt.push_back(*at);
    out.world.racks.push_back(std::move(view));
    // The view has been moved into the reading by now, so the index is asked from the rack again.
    ForEachFish(rack.GetFishComponentList(), [&](const FishComponent& fish) {
        out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::Rack, rack.FacilityIdx()}});
    });
}

template <class Room>
void ReadFishRoom(const Room& room, StageReading& out) {
    FishRoomView view;
    view.facilityIdx = room.FacilityIdx();
    view.open = room.IsOpenFacility();
    // Both places start at the room and are refined below: bucketAt to the bucket and then its
    // pickup point, fishingAt to the cushion and then its fishing spot. A point that is null or
    // cannot be read leaves the last one found in place, so both are set on every path.
    view.fishingAt = view.bucketAt = PositionOf(room);
    if constexpr (RoomHasBucket<Room>) {
        if (const auto* bucket = Deref(room.GetBucketComponent())) {
            view.kind = bucket->FishIdx;
            view.bucketCount = bucket->GetFishCount();
            view.bucketCapacity = bucket->CapacityMaxCount;
            view.bucketAt = PositionOf(*bucket);
            if constexpr (BucketListsFish<Room>)
                ForEachFish(bucket->FishStackComponent, [&](const FishComponent& fish) {
                    out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::Bucket, room.FacilityIdx()}});
                });
        }
    }
    if constexpr (RoomHasFishingSpot<Room>)
        if (const auto* spot = Deref(room.GetCushionComponent())) {
            view.fishingAt = PositionOf(*spot);
            if (std::optional<eng::Vec2> at = PointOf(spot->GetFishCasherTr())) view.fishingAt = *at;
        }
    if constexpr (RoomHasPickupPoint<Room>)
        if (std::optional<eng::Vec2> at = PointOf(room.GetBucketCarryCasherTr())) view.bucketAt = *at;
    out.world.fishRooms.push_back(view);
}

// `claimed`: a transport worker has taken on a run to or from the station.
template <class Station>
void ReadStation(const Station& station, bool claimed, StageReading& out) {
    // Tested apart from the view further down, so the items reach the ledger even when the
    // station's state cannot be read.
    if constexpr (StationListsItems<Station>) {
        const int32_t idx = station.FacilityIdx();
        for (const auto& slot : station.CookedMaterialList)
            if (const auto* s = Deref(slot))
                ForEachFish(s->FishComponentList, [&](const FishComponent& fish) {
                    out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::CookSlot, idx}});
                });
        if (const auto* table = Deref(station.TableComponent))
            ForEachFish(table->FoodComponetQueue, [&](const FishComponent& fish) {
                out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::CookTable, idx}});
            });
        // What the otters at the station carry is only noted as bound for it. The holding itself
        // is recorded with the otter's load by AddLoad, so adding one here would list the item in
        // two places.
        for (const auto& o : station.CasherOtterList)
            if (const auto* otter = Deref(o); Live(otter))
                ForEachFish(otter->GetFishComponentList(),
                            [&](const FishComponent& fish) { out.items.stationBound.push_back(IdOf(fish)); });
    }
    if constexpr (StationShowsWork<Station>) {
        StationView view;
        view.facilityIdx = station.FacilityIdx();
        view.open = station.IsOpenFacility();
        view.broken = station.CurState == Station::State::Break;
        view.claimed = claimed;
        view.dishKind = static_cast<int32_t>(station.FoodIdx);
        view.tableCapacity = static_cast<int32_t>(station.CapacityMaxCount);
        // Slots whose MaxCount is 0 or less are left out of the view, while fish in them are still
        // recorded as holdings above. The count covers live fish only: three fish of which one is
        // being destroyed give 2.
        for (const auto& slot : station.CookedMaterialList)
            if (const auto* s = Deref(slot); s && s->MaxCount > 0) {
                int32_t count = 0;
                ForEachFish(s->FishComponentList, [&](const FishComponent&) { ++count; });
                view.slots.push_back(
                    {static_cast<int32_t>(s->FishIdx), count, static_cast<int32_t>(s->MaxCount)});
            }
        // The last point that can be read wins: feedAt goes from the station to ColAction to
        // CarryCasherWaitTr, tableAt from the station to the table to its CasherTr.
        view.feedAt = view.tableAt = PositionOf(station);
        if (std::optional<eng::Vec2> area = PointOf(station.ColAction)) view.feedAt = *area;
        if (std::optional<eng::Vec2> at = PointOf(station.CarryCasherWaitTr)) view.feedAt = *at;
        if (const auto* table = Deref(station.TableComponent)) {
            view.tableAt = PositionOf(*table);
            ForEachFish(table->FoodComponetQueue, [&](const FishComponent&) { ++view.dishes; });
            if (std::optional<eng::Vec2> at = PointOf(table->CasherTr)) view.tableAt = *at;
        }
        out.world.stations.push_back(std::move(view));
    } else {
        (void)claimed;
    }
}

// A hired transport worker; `number` as its load is named (the player is 0).
template <class Worker>
void ReadWorker(const Worker& worker, int32_t number, StageReading& out) {
    WorkerView view;
    view.number = number;
    view.at = PositionOf(worker);
    // A worker in the Sleep state with IsSleepStart still set does not count as napping yet.
    // StageEventCounts counts a nap when this flag turns true and a wake when it turns false.
    if constexpr (WorkerNaps<Worker>)
        view.napping = worker.CurState == Worker::OtterState::Sleep && !worker.IsSleepStart;
    out.world.workers.push_back(view);
}

// The ad vehicle standing in the stage. `offeredBefore`: its offer opened earlier in this stay.
template <class Vehicle>
void ReadVehicle(const Vehicle& vehicle, bool offeredBefore, StageReading& out) {
    VehicleView view;
    view.at = PositionOf(vehicle);
    // Starting from the caller's value keeps the offer made after IsOpenPopup has gone back to
    // false; a class without that member passes the caller's value through.
    view.offered = offeredBefore;
    if constexpr (VehicleKnowsOffer<Vehicle>) view.offered = view.offered || vehicle.IsOpenPopup;
    out.world.vehicle = view;
}

// `serverPost`: where a checkout worker stands (the stage's CounterCasherTr); the counter itself without.
template <class Counter>
void ReadCounter(const Counter& counter, std::optional<eng::Vec2> serverPost, StageReading& out) {
    CounterView view;
    view.open = counter.IsOpenFacility();
    view.at = PositionOf(counter);
    view.standAt = serverPost.value_or(view.at);
    if constexpr (CounterHasQueue<Counter>) {
        // The queue length and the ids grow together and only for live customers, so the two
        // agree.
        for (const auto& c : counter.CounterConsumerList)
            if (const auto* customer = Deref(c); Live(customer)) {
                ++view.queue;
                out.queued.push_back(IdOf(*customer));
            }
    }
    out.world.counter = view;
}

template <class Trash>
void ReadTrashCan(const Trash& trash, StageReading& out) {
    out.world.trashAt = PositionOf(trash);
    if constexpr (TrashHasStandPoint<Trash>)
        if (std::optional<eng::Vec2> at = PointOf(trash.GetConsumerTr())) out.world.trashAt = *at;
    if constexpr (TrashListsDumping<Trash>) {
        // A fish in the can is entered both as held there and as bound for the trash. One still
        // carried by an otter at the can is only entered as bound, because its holding is recorded
        // with the otter's load.
        ForEachFish(trash.ProcessingFish, [&](const FishComponent& fish) {
            out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::TrashCan, 0}});
            out.items.trashBound.push_back(IdOf(fish));
        });
        for (const auto& o : trash.OtterList)
            if (const auto* otter = Deref(o); Live(otter))
                ForEachFish(otter->GetFishComponentList(),
                            [&](const FishComponent& fish) { out.items.trashBound.push_back(IdOf(fish)); });
    } else {
        // An empty trashBound then means not known, rather than nothing being dumped.
        out.items.trashCanRead = false;
    }
}

template <class Customer>
CustomerState StateOf(const Customer& customer) {
    CustomerState s;
    s.at = PositionOf(customer);
    // Where the step members are missing, these fields keep the defaults of CustomerState.
    if constexpr (CustomerHasSteps<Customer>) {
        s.facilityIdx = customer.CurFacilityIdxProperty.Value();
        s.taken = customer.CurCountProperty.Value();
        s.wanted = customer.CurGoalValue;
        s.queued = customer.IsCounter;
        s.counterOrder = customer.CurCounterOrder;
    }
    if constexpr (CustomerCarries<Customer>)
        for (const auto& f : customer.CurFishComponentList)
            if (AsFish(f)) ++s.carried;
    return s;
}

// The customer has come to the rack of its step and waits for goods there (not on its way to it).
template <class Customer>
bool ArrivedAtRack(const Customer& customer) {
    // One concept covers State and TargetRack, the other the facility index of the current step,
    // and both are needed for the comparison. A customer waiting with facility 4 as its step but a
    // TargetRack of facility 3 has not arrived.
    if constexpr (CustomerWaitsAtRacks<Customer> && CustomerHasSteps<Customer>) {
        const auto* rack = customer.TargetRack.Get();
        return customer.State == Customer::CurState::WaitProduct && rack &&
               rack->FacilityIdx() == customer.CurFacilityIdxProperty.Value();
    } else {
        (void)customer;
        return false;
    }
}

template <class Customer>
void AddCustomerItems(const Customer& customer, int32_t number, StageReading& out) {
    // The number comes from CustomerNumber and stays with the customer, so an item held by the
    // same customer names the same holder from one reading to the next.
    if constexpr (CustomerCarries<Customer>)
        ForEachFish(customer.CurFishComponentList, [&](const FishComponent& fish) {
            out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::Customer, number}});
        });
    else
        (void)customer, (void)number, (void)out;
}

}  // namespace autoplay::detail
