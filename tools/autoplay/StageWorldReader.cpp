/*
 * Takes one reading of the running stage into a StageReading that can be reused from call to call.
 * Read empties the earlier results, goes through the facilities and the objects that hold goods,
 * then the otters, the vehicle and the customers, and last the items handed out. Later steps add
 * to views made by earlier ones, so the order matters. The customers' numbers and whether the
 * vehicle's offer has opened are remembered between calls, so the same reader has to be used
 * throughout.
 */
#include "autoplay/StageWorldReader.h"

#include <algorithm>

#include "Game/Data/StageData.h"
#include "Game/World/AdVehicleComponent.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/CarryCasher.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/Consumer.h"
#include "Game/World/ContentsOpenComponent.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/CounterCasher.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishCasher.h"
#include "Game/World/FishComponent.h"
#include "Game/World/FishCushionComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/RackComponent.h"
#include "Game/World/TrashCanComponent.h"
#include "autoplay/StageProbes.h"
#include "engine/core/Object.h"

// The stations' slots and tables hold items the play-test ledger must see.
static_assert(autoplay::detail::StationListsItems<CookedComponent>);

namespace autoplay {

namespace {
// A closed station holds nothing, so a stage whose stations are all closed hides no item in them.
bool NoStationOpen(const InGameStage& stage) {
    // Null entries are passed over, and a stage without stations gives true.
    for (const auto& s : stage.CookComponentList)
        if (const CookedComponent* station = s.Get(); station && station->IsOpenFacility()) return false;
    return true;
}
}  // namespace

using namespace detail;

// The slot index fills the upper 32 bits and the generation the lower ones: slot 3 with generation
// 7 gives 3 * 4294967296 + 7 = 12884901895. The cast comes before the shift so that a 32-bit index
// is widened first. IsAlive takes the id apart in the same way, so the two must change together.
ObjectId IdOf(const eng::Object& object) {
    return (static_cast<ObjectId>(object.SlotIndex()) << 32) | object.SlotGeneration();
}

// False both for an id that no longer resolves to an object and for an object that is being
// destroyed.
bool IsAlive(ObjectId id) {
    const eng::Object* o =
        eng::ObjectTable::Resolve(static_cast<uint32_t>(id >> 32), static_cast<uint32_t>(id));
    return o && !o->IsDestroying();
}

// The checks are made at compile time, so the list depends on the build and not on the stage being
// played. A concept added to the probes needs its own entry here to be reported.
std::vector<std::string> StageWorldReader::BlindSpots() {
    std::vector<std::string> blind;
    if constexpr (!RackKnowsKind<RackComponent>)
        blind.push_back("RackComponent::FishTypeIdx (which kind a rack takes)");
    if constexpr (!RoomHasBucket<FishRoomComponent>)
        blind.push_back("FishRoomComponent::GetBucketComponent (GetFishCount, CapacityMaxCount, FishIdx)");
    if constexpr (!BucketListsFish<FishRoomComponent>)
        blind.push_back("BucketComponent::FishStackComponent (its fish)");
    if constexpr (!RoomHasFishingSpot<FishRoomComponent>)
        blind.push_back("FishRoomComponent::GetCushionComponent()->GetFishCasherTr (where to fish)");
    if constexpr (!RoomHasPickupPoint<FishRoomComponent>)
        blind.push_back("FishRoomComponent::GetBucketCarryCasherTr (where to take fish)");
    if constexpr (!CounterHasQueue<CounterComponent>)
        blind.push_back("CounterComponent::CounterConsumerList (the queue)");
    if constexpr (!TrashHasStandPoint<TrashCanComponent>)
        blind.push_back("TrashCanComponent::GetConsumerTr (where to dump)");
    if constexpr (!TrashListsDumping<TrashCanComponent>)
        blind.push_back("TrashCanComponent::ProcessingFish, OtterList (items being dumped)");
    if constexpr (!CustomerCarries<Consumer>)
        blind.push_back("Consumer::CurFishComponentList (what a customer carries)");
    if constexpr (!CustomerHasSteps<Consumer>)
        blind.push_back(
            "Consumer::CurFacilityIdxProperty, CurCountProperty, CurGoalValue, IsCounter, CurCounterOrder");
    if constexpr (!StationListsItems<CookedComponent>)
        blind.push_back(
            "CookedComponent::CookedMaterialList[i]->FishComponentList, TableComponent->FoodComponetQueue, "
            "CasherOtterList");
    if constexpr (!StationShowsWork<CookedComponent>)
        blind.push_back(
            "CookedComponent::CurState, FoodIdx, CapacityMaxCount, CarryCasherWaitTr, ColAction, "
            "TableComponent->CasherTr, CookedMaterialList[i]->FishIdx, MaxCount (the stations' work)");
    if constexpr (!WorkerNaps<CarryCasher>)
        blind.push_back("CarryCasher::CurState, IsSleepStart (transport workers' naps)");
    if constexpr (!FisherKnowsRoom<FishCasher>)
        blind.push_back("FishCasher::GetFacilityIdx (the room a fishing worker fishes)");
    if constexpr (!VehicleKnowsOffer<AdVehicleComponent>)
        blind.push_back("AdVehicleComponent::IsOpenPopup (the vehicle's offer)");
    return blind;
}

int32_t StageWorldReader::CustomerNumber(ObjectId id) {
    // The size is taken before the insertion, so the first customer gets 1 and the second 2; an id
    // seen before keeps its number because try_emplace leaves an existing entry alone. Entries are
    // not removed here, as a smaller map would hand out a number again.
    return customerNumbers.try_emplace(id, static_cast<int32_t>(customerNumbers.size()) + 1).first->second;
}

namespace {

// Stock of `kind` can come: a fish room that catches it or a cooking station that cooks it is open.
bool SourceOpen(const WorldSnapshot& world, int32_t kind) {
    return std::any_of(world.fishRooms.begin(), world.fishRooms.end(),
                       [kind](const FishRoomView& r) { return r.open && r.kind == kind; }) ||
           std::any_of(world.stations.begin(), world.stations.end(),
                       [kind](const StationView& s) { return s.open && s.dishKind == kind; });
}

void AddLoad(const OtterBase& otter, int32_t number, StageReading& out) {
    ForEachFish(otter.GetFishComponentList(), [&](const FishComponent& fish) {
        out.items.holdings.push_back({IdOf(fish), {ItemPlace::Kind::OtterLoad, number}});
    });
}

}  // namespace

void StageWorldReader::Read(const InGameStage& stage, const OtterBase& player, StageData& records,
                            const eng::BigInteger& money, StageReading& out) {
    WorldSnapshot& world = out.world;
    // The reading may still hold the previous results, and the Read functions append to its lists,
    // so whatever is not emptied here would show up twice.
    world.money = money;
    world.nextUnlock.reset();
    world.racks.clear();
    world.fishRooms.clear();
    world.counter.reset();
    world.trashAt.reset();
    world.stations.clear();
    world.workers.clear();
    world.vehicle.reset();
    out.items.handedOut.clear();
    out.items.holdings.clear();
    out.items.trashBound.clear();
    out.items.stationBound.clear();
    // A kind of holder this build cannot read hides items only where the stage has such holders.
    out.items.everyHolderRead = (BucketListsFish<FishRoomComponent> || stage.FishRoomList.empty()) &&
                                (StationListsItems<CookedComponent> || NoStationOpen(stage)) &&
                                (TrashListsDumping<TrashCanComponent> || !stage.GetTrashCanComponent()) &&
                                (CustomerCarries<Consumer> || stage.activeConsumerObjs.empty());
    // Set before ReadTrashCan runs, which can only turn it to false; a stage without a live trash
    // can keeps it true.
    out.items.trashCanRead = true;
    out.customers.clear();
    out.queued.clear();
    out.openFacilities = 0;

    // Facilities and the unlock spot that is next.
    const int32_t nextOrder = records.NextFacilityOpenOrderProperty.Value();
    for (const auto& f : stage.FacilityList) {
        const FacilityComponent* facility = f.Get();
        if (!Live(facility)) continue;
        if (facility->IsOpenFacility()) {
            ++out.openFacilities;
            continue;
        }
        const ContentsOpenComponent* spot = facility->ContentsOpenComponent.Get();
        const eng::SceneObject* spotObject = facility->GetContentsOpenComponentTr();
        // Only a closed facility whose spot has the next order counts, and without its record the
        // amount paid is unknown. The view holds what is still to pay: a goal of 500 with 120 paid
        // gives 380. If several facilities match, the last one in the list stays.
        if (!spot || !spotObject || !facility->FacilityData || spot->FacilityOpenOrder != nextOrder) continue;
        world.nextUnlock =
            UnlockSpotView{facility->FacilityIdx(), spotObject->GetTransform().Position().xy(),
                           eng::BigInteger(spot->GoalCount) - facility->FacilityData->MoneyCount};
    }
    // Summed over all facility records, opened or not, and not just the next spot; null records
    // are skipped.
    out.unlockPaid = eng::BigInteger(0);
    for (const auto& record : records.StageFacilityDataList)
        if (record) out.unlockPaid += record->MoneyCount;

    // These views must exist before the loops over workers and customers, which look them up to
    // mark rooms and the counter as staffed and to count who waits at a rack.
    for (const auto& r : stage.RackComponentList)
        if (const RackComponent* rack = r.Get(); Live(rack)) ReadRack(*rack, out);
    for (const auto& r : stage.FishRoomList)
        if (const FishRoomComponent* room = r.Get(); Live(room)) ReadFishRoom(*room, out);
    for (const auto& s : stage.CookComponentList)
        if (const CookedComponent* station = s.Get(); Live(station))
            ReadStation(*station, stage.IsWorkCasherFacilityCheck(station->FacilityIdx()), out);
    if (const CounterComponent* counter = stage.GetCounterComponent(); Live(counter))
        ReadCounter(*counter, PointOf(stage.CounterCasherTr), out);
    if (const TrashCanComponent* trash = stage.GetTrashCanComponent(); Live(trash)) ReadTrashCan(*trash, out);

    // The otters' loads: the player is otter 0, workers follow in pool order.
    world.player.at = PositionOf(player);
    world.player.capacity = player.StartCarryCount;
    world.player.load.clear();
    ForEachFish(player.GetFishComponentList(),
                [&](const FishComponent& fish) { world.player.load.push_back(fish.GetFishIdx()); });
    AddLoad(player, 0, out);
    int32_t worker = 0;
    for (const auto& w : stage.activeCashers) {
        // Counted before the checks below, so a worker's number is its place in the pool and does
        // not shift when an entry ahead of it is dead or is the player.
        ++worker;
        const OtterBase* otter = w.Get();
        if (!Live(otter) || otter == &player) continue;
        // Done before the check for being hired, so that items still held by an otter resting in
        // the pool are not lost from the holdings.
        AddLoad(*otter, worker, out);
        if (!otter->GetSceneObject().ActiveInHierarchy()) continue;  // in the pool, not hired
        if (const auto* carrier = dynamic_cast<const CarryCasher*>(otter)) {
            ReadWorker(*carrier, worker, out);
        } else if (const auto* fisher = dynamic_cast<const FishCasher*>(otter)) {
            if constexpr (FisherKnowsRoom<FishCasher>)
                for (FishRoomView& room : world.fishRooms)
                    if (room.facilityIdx == fisher->GetFacilityIdx()) room.staffed = true;
        } else if (dynamic_cast<const CounterCasher*>(otter) && world.counter) {
            // The stage may have no live counter, in which case there is no view to mark.
            world.counter->staffed = true;
        }
    }

    // The ad vehicle; its offer counts as made for the rest of its stay once it has opened.
    const AdVehicleComponent* vehicle = stage.AdVehicleComponent.Get();
    if (Live(vehicle) && vehicle->GetSceneObject().ActiveInHierarchy()) {
        ReadVehicle(*vehicle, vehicleOffered, out);
        // ReadVehicle combines the remembered value with the current one, and the result is kept
        // for the next call. A reading without an active vehicle resets it, so the next visit
        // starts with its offer not yet made.
        vehicleOffered = world.vehicle->offered;
    } else {
        vehicleOffered = false;
    }

    // Customers in play and what they carry.
    arrivedAtRack.clear();
    for (const auto& c : stage.activeConsumerObjs) {
        const Consumer* customer = c.Get();
        if (!Live(customer) || !customer->GetSceneObject().ActiveInHierarchy()) continue;
        const ObjectId id = IdOf(*customer);
        const int32_t number = CustomerNumber(id);
        out.customers.push_back({id, number, StateOf(*customer)});
        // Pushed in step with out.customers, because the loop below uses one index for both lists;
        // skipping a customer in only one of them would mix up their answers.
        arrivedAtRack.push_back(ArrivedAtRack(*customer));
        AddCustomerItems(*customer, number, out);
    }

    // A separate pass over the finished customer list that ties each customer to the rack of its
    // step.
    for (size_t i = 0; i < out.customers.size(); ++i) {
        CustomerSighting& c = out.customers[i];
        // A customer that has taken 2 of 2 wants nothing more at this facility and is not counted
        // as waiting.
        if (c.state.taken >= c.state.wanted) continue;
        for (RackView& rack : world.racks)
            if (rack.facilityIdx == c.state.facilityIdx) {
                ++rack.waiting;
                // Counting as waiting does not need arrival, but waiting for stock does: a
                // customer still on its way to an empty rack raises the rack's count and leaves
                // this false.
                c.waitingForStock = arrivedAtRack[i] && rack.stock <= 0;
                c.stockCanCome = SourceOpen(world, rack.kind);
            }
    }

    // Every item handed out and not taken back.
    for (const auto& f : stage.activeFishObjs) {
        const FishComponent* fish = f.Get();
        if (!Live(fish)) continue;
        // In flight means having a target without IsTracking being set; a fish with no target is
        // not flying whatever that flag says.
        const bool flying = fish->Target.Get() != nullptr && !fish->IsTracking;
        out.items.handedOut.push_back({IdOf(*fish), fish->GetFishIdx(), flying});
    }
}

}  // namespace autoplay
