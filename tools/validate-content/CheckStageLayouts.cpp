// The stage templates against the tables: each stage's template ("InGame1_<stage>") is instantiated as
// the mode instantiates it and read through the stage root's own fields.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "Game/World/BucketComponent.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/ContentsOpenComponent.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishCushionComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/RackComponent.h"
#include "Game/World/StageNavArea.h"
#include "Game/World/TrashCanComponent.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "validate-content/Checks.h"
#include "validate-content/StageNavCheck.h"
#include "validate-content/TransportReach.h"

namespace content {

namespace {

// MostCustomers adds up the upgrades of this type; HighestCapacity does the same with the type
// below, which also names its facility in value2.
constexpr int32_t kAddCustomer = 3;  // UpgradeInfo.upgrade_type
constexpr int32_t kShelfCapacityUp = 6;

const char* KindName(int32_t f) {
    if (IsDisplayRack(f)) return "rack";
    if (IsFishRoom(f)) return "fish room";
    if (IsCounter(f)) return "counter";
    if (IsCookingStation(f)) return "cooking station";
    return "facility";
}

// The most customers the stage has at once: its start count plus every AddCustomer upgrade.
int32_t MostCustomers(const ContentIndex& x, int32_t stage, int32_t start) {
    // Summed in 64 bits and clamped to 0..1048576 before narrowing, so bad table values cannot
    // wrap around. A start count of 3 with upgrades of 1, 1 and 2 gives 7.
    int64_t most = start;
    if (x.upgradeInfo)
        for (const auto& u : x.upgradeInfo->DataList())
            if (u.stageidx() == stage && u.upgrade_type() == kAddCustomer) most += u.value();
    return static_cast<int32_t>(std::clamp<int64_t>(most, 0, 1 << 20));
}

// start_capacity plus every ShelfCapacityUp aimed at the facility.
int32_t HighestCapacity(const ContentIndex& x, int32_t stage, int32_t facility) {
    const auto* row = x.Facility(facility);
    // A facility without a row starts from 0, so only its upgrades count.
    int64_t capacity = row ? row->start_capacity() : 0;
    if (x.upgradeInfo)
        for (const auto& u : x.upgradeInfo->DataList())
            if (u.stageidx() == stage && u.upgrade_type() == kShelfCapacityUp && u.value2() == facility)
                capacity += u.value();
    return static_cast<int32_t>(std::clamp<int64_t>(capacity, 0, 1 << 20));
}

// One trigger among the object's colliders is enough; the others may be solid.
bool HasTriggerArea(const eng::SceneObject& object) {
    std::vector<eng::physics::Collider2D*> colliders;
    object.GetComponents(colliders);
    return std::any_of(colliders.begin(), colliders.end(), [](const auto* c) { return c->IsTrigger(); });
}

// Compares by identity: the list must refer to this very component, not to another one with the
// same facility index.
template <class T>
bool Contains(const std::vector<eng::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const eng::Ref<T>& r) { return r.Get() == item; });
}

// Checks one instantiated template. The methods gather the places where somebody has to stand and
// the walks that carry dishes, and Run hands both to CheckWalkable at the end. It keeps references
// to the index, the reporter and the scene objects, so it must not outlive them.
class StageCheck {
  public:
    StageCheck(const ContentIndex& x, Reporter& r, int32_t stage, std::string file, eng::SceneObject& root,
               InGameStage& world)
        : x_(x), r_(r), stage_(stage), file_(std::move(file)), root_(root), world_(world) {}

    // The routes' racks and the first customer facility are facilities of the plan (the tables' checks),
    // so the plan's facilities being in FacilityList covers them here.
    void Run(int32_t startCustomers) {
        // The root's points go first because the first entry of points_ is the start from which
        // the rest must be reached.
        CheckPointsOfTheRoot(MostCustomers(x_, stage_, startCustomers));
        CheckFacilities();
        // Must come after both checks above, since they fill points_ and dishRuns_.
        if (StageNavArea* area = root_.GetComponent<StageNavArea>())
            CheckWalkable(*area, root_, points_, dishRuns_, file_, r_);
        else
            Fail("the root has no StageNavArea: customers and workers find no way");
    }

  private:
    void Fail(const std::string& message) { r_.Add(fmt::format("{}: {}", file_, message)); }

    // An object the game only places things at (a label, a slot), not a walker's post.
    void Anchor(const eng::SceneObject* object, const std::string& what, const char* consequence) {
        // Only reports an object that is not set. It stays out of points_, because nobody has to
        // walk to it.
        if (!object) Fail(fmt::format("{} is not set: {}", what, consequence));
    }

    void Point(const eng::SceneObject* object, std::string what) {
        if (!object) {
            Fail(what + " is not set");
            return;
        }
        // Only objects that are set get here, so CheckWalkable receives no null point. The text
        // goes along to name the point in its messages.
        points_.push_back({object, std::move(what)});
    }

    // Compares the template with the plan in both directions: facilities placed but not planned,
    // then facilities planned but not placed. Those found on both sides get the detailed check.
    void CheckFacilities() {
        const auto plan = x_.plan.find(stage_);
        std::map<int32_t, FacilityComponent*> placed;
        for (const eng::Ref<FacilityComponent>& ref : world_.FacilityList) {
            FacilityComponent* f = ref.Get();
            // An empty entry of the list is passed over; if it stood for a planned facility, that
            // one is reported as absent below.
            if (!f) continue;
            const int32_t idx = f->FacilityIdx();
            // emplace keeps the first of two entries, so the detailed check examines the same one
            // that lookups find.
            if (!placed.emplace(idx, f).second)
                Fail(fmt::format("facility {} is in FacilityList twice; lookups find the first only", idx));
            if (plan == x_.plan.end() || !plan->second.contains(idx))
                Fail(fmt::format(
                    "facility {} is in FacilityList but not in stage {}'s plan (StageFacilityInfo): "
                    "it would stand as the template left it",
                    idx, stage_));
        }
        // Without a plan for the stage, each placed facility has been reported above and there is
        // nothing left to compare.
        if (plan == x_.plan.end()) return;
        for (const auto& [idx, order] : plan->second) {
            // A facility without its FacilityInfo row is the tables' problem: the game cannot set it up.
            if (!x_.Facility(idx)) continue;
            auto found = placed.find(idx);
            if (found == placed.end()) {
                Fail(fmt::format("{} {} of the stage's plan is not in FacilityList", KindName(idx), idx));
                continue;
            }
            CheckFacility(idx, *found->second);
        }
    }

    // Checks what all facilities share, then goes by the actual type of the component for the
    // rest. Each type returns after its own checks, so only a component of none of the four types
    // reaches the message at the end.
    void CheckFacility(int32_t idx, FacilityComponent& f) {
        const std::string name = fmt::format("{} {}", KindName(idx), idx);
        if (!f.RigidCol) Fail(name + " has no RigidCol: its body never turns solid");
        ContentsOpenComponent* spot = f.ContentsOpenComponent.Get();
        if (!spot)
            Fail(name + " has no ContentsOpenComponent: it can never be opened");
        else if (!HasTriggerArea(spot->GetSceneObject()))
            Fail(name + "'s unlock spot has no trigger area: the player cannot pay there");
        // These are places where customers stand, so they are recorded as points to be reached and
        // not merely tested for being set.
        for (size_t k = 0; k < f.ConsumerWaitTr.size(); ++k)
            Point(f.ConsumerWaitTr[k].Get(), fmt::format("{}'s ConsumerWaitTr[{}]", name, k));

        if (auto* counter = dynamic_cast<CounterComponent*>(&f)) {
            if (world_.CounterComponent.Get() != counter)
                Fail(name + " is not InGameStage's CounterComponent");
            // The length of the counter's queue depends on the number of customers and is checked
            // in CheckPointsOfTheRoot.
            return;
        }
        if (auto* rack = dynamic_cast<RackComponent*>(&f)) {
            if (!Contains(world_.RackComponentList, rack))
                Fail(name + " is not in RackComponentList: it is never set up");
            if (!HasTriggerArea(f.GetSceneObject()))
                Fail(name + " has no trigger area: otters cannot stock it");
            if (f.ConsumerWaitTr.empty())
                Fail(name + " has no ConsumerWaitTr: its customers have nowhere to stand");
            CheckRack(idx, name, *rack);
            return;
        }
        if (auto* room = dynamic_cast<FishRoomComponent*>(&f)) {
            if (!Contains(world_.FishRoomList, room))
                Fail(name + " is not in FishRoomList: it is never set up");
            CheckFishRoom(name, *room);
            return;
        }
        if (auto* cook = dynamic_cast<CookedComponent*>(&f)) {
            if (!Contains(world_.CookComponentList, cook))
                Fail(name + " is not in CookComponentList: it is never set up");
            CheckCookingStation(idx, name, *cook);
            return;
        }
        Fail(fmt::format("{} is a {} but its component is a plain FacilityComponent", name, KindName(idx)));
    }

    void CheckRack(int32_t idx, const std::string& name, RackComponent& rack) {
        // Measured against the capacity after all upgrades, not the starting one. A shelf that
        // starts at 4 and has two upgrades of 2 needs 8 slots; spare slots are accepted.
        const int32_t slots = HighestCapacity(x_, stage_, idx);
        if (static_cast<int32_t>(rack.FishTrList.size()) < slots)
            Fail(fmt::format("{} has {} slots (FishTrList) for a shelf that holds {}", name,
                             rack.FishTrList.size(), slots));
        Anchor(rack.AmountUITr.Get(), name + "'s AmountUITr", "its count label stands at the rack's foot");
    }

    void CheckFishRoom(const std::string& name, FishRoomComponent& room) {
        const BucketComponent* bucket = room.BucketComponent.Get();
        // The spot and the bucket are tested separately, so a room that lacks one still has the
        // other checked.
        if (FishCushionComponent* cushion = room.CushionComponent.Get()) {
            if (!HasTriggerArea(cushion->GetSceneObject()))
                Fail(name + "'s fishing spot has no trigger area: nobody can fish there");
            // The two references are compared only when the room has a bucket; a missing one gets
            // its own message below.
            if (bucket && cushion->BucketComponent.Get() != bucket)
                Fail(name +
                     "'s fishing spot's BucketComponent is not the room's bucket: its catch never lands "
                     "there");
            // The worker's post at the fishing spot must be reachable, so it goes into the points.
            Point(cushion->FishCasherTr.Get(), name + "'s FishCasherTr");
        } else {
            Fail(name + " has no fishing spot (CushionComponent): nobody can fish there");
        }
        if (bucket) {
            if (!HasTriggerArea(bucket->GetSceneObject()))
                Fail(name + "'s bucket has no trigger area: nobody can take its fish");
            Anchor(bucket->AmountUITr.Get(), name + "'s bucket's AmountUITr",
                   "its count label stands at the bucket's foot");
        } else {
            Fail(name + " has no bucket (BucketComponent): its catch has nowhere to go");
        }
        Point(room.BucketCarryCasherTr.Get(), name + "'s BucketCarryCasherTr");
    }

    void CheckCookingStation(int32_t idx, const std::string& name, CookedComponent& cook) {
        const int32_t dishes = HighestCapacity(x_, stage_, idx);
        // As for racks, the template must have room for the fully upgraded table, and extra places
        // are accepted.
        if (static_cast<int32_t>(cook.FoodTrList.size()) < dishes)
            Fail(fmt::format("{} has {} dish places (FoodTrList) for a table that holds {}", name,
                             cook.FoodTrList.size(), dishes));
        // A station without a recipe skips the ingredient checks; the table checks report that
        // fault.
        if (const auto* recipe = x_.Cooking(idx)) {
            const size_t materials = recipe->material_idxs().size();
            // The number of slots must match exactly, unlike the places, where more is accepted:
            // each ingredient of the recipe has one slot.
            if (cook.CookedMaterialList.size() != materials)
                Fail(fmt::format("{} has {} ingredient slots (CookedMaterialList) for {} ingredients", name,
                                 cook.CookedMaterialList.size(), materials));
            // Runs over the slots the template has, so a wrong number of them does not hide a slot
            // that is too small. An entry that is not set is passed over.
            for (size_t k = 0; k < cook.CookedMaterialList.size(); ++k) {
                const CookedMaterialComponent* slot = cook.CookedMaterialList[k].Get();
                if (slot && static_cast<int32_t>(slot->FishTrList.size()) < recipe->material_max_count())
                    Fail(fmt::format("{}'s ingredient slot {} has {} places (FishTrList) for {} fish", name,
                                     k, slot->FishTrList.size(), recipe->material_max_count()));
            }
        }
        // The reference is tested before its object is used, so a missing area and one without a
        // trigger give the same message. The table below is tested the same way.
        if (!cook.ColAction || !HasTriggerArea(cook.ColAction->GetSceneObject()))
            Fail(name + " has no ingredient area (ColAction with a trigger): nobody can bring it fish");
        if (!cook.TableComponent || !HasTriggerArea(cook.TableComponent->GetSceneObject()))
            Fail(name + " has no output table with a trigger area (TableComponent): its dishes stay there");
        else
            Point(cook.TableComponent->CasherTr.Get(), name + "'s table CasherTr");
        Point(cook.CarryCasherWaitTr.Get(), name + "'s CarryCasherWaitTr");
        const auto* row = x_.Facility(idx);
        const RackComponent* target = cook.TargetCookedRack.Get();
        // The run is recorded only if the template's rack is the one the table names. With a wrong
        // or missing rack there is only the message, since the walk would lead to the wrong place.
        if (row && (!target || target->FacilityIdx() != row->rack_group()))
            Fail(fmt::format("{}'s TargetCookedRack is {}, not its dish rack {} (rack_group)", name,
                             target ? std::to_string(target->FacilityIdx()) : "not set", row->rack_group()));
        else if (target)
            AddDishRun(name, cook, *target);
    }

    // The worker leaves the table's post for the rack's spot nearest to it, as the worker picks it.
    void AddDishRun(const std::string& name, const CookedComponent& cook, const RackComponent& rack) {
        // A station without a table gets this far too, so the pickup may be null. The test below
        // then drops the run, and the missing table or post has already been reported.
        eng::SceneObject* pickup = cook.TableComponent ? cook.TableComponent->CasherTr.Get() : nullptr;
        eng::SceneObject* drop = rack.GetCarryCasherWaitTr(pickup);
        // An empty result means there is no limit to hold the walk to, so no run is recorded.
        const std::optional<float> longest = LongestDropWalk(x_, stage_, rack.FishCarryTime);
        if (pickup && drop && longest)
            dishRuns_.push_back({pickup, drop, stage_, name,
                                 fmt::format("{} {}", KindName(rack.FacilityIdx()), rack.FacilityIdx()),
                                 *longest});
    }

    void CheckPointsOfTheRoot(int32_t customers) {
        const size_t starts = world_.StartWayPointTrList.size();
        // Compared with the highest number of customers the stage can reach, so upgrades count as
        // well: 3 at the start and 4 from upgrades need 7 start points.
        if (static_cast<int32_t>(starts) < customers)
            Fail(fmt::format(
                "{} start points (StartWayPointTrList) for the {} customers the stage can have at once",
                starts, customers));
        // The first start point comes first: the others and every point are reached from it.
        for (size_t i = 0; i < starts; ++i)
            Point(world_.StartWayPointTrList[i].Get(), fmt::format("start point {}", i));
        Point(world_.EndTr.Get(), "EndTr");
        Point(world_.MiddleEndTr.Get(), "MiddleEndTr");
        Point(world_.CounterCasherTr.Get(), "CounterCasherTr");
        Point(world_.CarrySleepTr.Get(), "CarrySleepTr");
        if (world_.AdVehicleTrList.empty())
            Fail("AdVehicleTrList is empty: the ad vehicle has nowhere to stand");
        for (size_t i = 0; i < world_.AdVehicleTrList.size(); ++i)
            Point(world_.AdVehicleTrList[i].Get(), fmt::format("vehicle point {}", i));
        // The counter needs a queue spot for each customer the stage can have. A counter that is
        // not set skips this and is reported by the next test.
        if (CounterComponent* counter = world_.CounterComponent.Get();
            counter && static_cast<int32_t>(counter->ConsumerWaitTr.size()) < customers)
            Fail(fmt::format(
                "the counter has {} queue spots (ConsumerWaitTr) for the {} customers the stage can "
                "have at once",
                counter->ConsumerWaitTr.size(), customers));
        if (!world_.CounterComponent) Fail("InGameStage's CounterComponent is not set");
        if (TrashCanComponent* trash = world_.TrashCanComponent.Get()) {
            if (!HasTriggerArea(trash->GetSceneObject()))
                Fail("the trash can has no trigger area: nobody can dump");
            // Dumped fish only fly to this object, so being set is enough. The point after it is a
            // place to stand and must also be reachable.
            Anchor(trash->FishTr.Get(), "the trash can's FishTr", "dumped fish fly to the can's foot");
            Point(trash->ConsumerTr.Get(), "the trash can's ConsumerTr");
        } else {
            Fail("InGameStage's TrashCanComponent is not set");
        }
    }

    const ContentIndex& x_;
    Reporter& r_;
    int32_t stage_;
    std::string file_;
    eng::SceneObject& root_;
    InGameStage& world_;
    // Filled by Point in the order of the calls; that order matters because the first entry is the
    // start of the search.
    std::vector<WalkPoint> points_;
    std::vector<DishRun> dishRuns_;
};

}  // namespace

// Needs both the stage table and the catalog; without either there is no address to look up. Each
// stage is loaded, checked and released before the next one.
void CheckStageLayouts(const ContentIndex& x, Reporter& r) {
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    if (!x.stageInfo || !catalog) return;
    const auto& rows = x.stageInfo->DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t stage = rows[i].stageidx();
        const std::string address = fmt::format("InGame1_{}", stage);
        if (!catalog->Contains(address)) {
            r.Row(*x.stageInfo, i,
                  fmt::format("stage {} has no template \"{}\" in the catalog", stage, address));
            // Without a catalog entry there is nothing to instantiate, so the remaining stages are
            // checked instead.
            continue;
        }
        // A template that does not load has been reported by its loader.
        eng::SceneObject* root = eng::Assets::InstantiateNow(address);
        if (!root) continue;
        const std::string file = r.FileOfAddress(address);
        // The StageCheck lives only for this statement, so the object pointers it collects are
        // gone before the template is released.
        if (InGameStage* world = root->GetComponent<InGameStage>())
            StageCheck(x, r, stage, file, *root, *world).Run(rows[i].start_consumer_count());
        else
            r.Add(fmt::format("{}: the root has no InGameStage", file));
        // Both branches above lead here, so a template whose root lacks InGameStage is released as
        // well.
        eng::Assets::Release(root);
    }
}

}  // namespace content
