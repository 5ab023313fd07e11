/*
 * Sets a stage running and then serves items, customers, workers and facilities from it. Init
 * records the stage as the loaded one, fills the pools, initialises the placed components and, if
 * the stage's first customer facility is open, schedules DelayedStart. Items and customers go
 * round a loop: taken from a pool, placed, listed as active, and given back by the OnEnd callback
 * set at placing. Workers instead stay in one list, where an inactive scene object means free for
 * hire. Loads, timers and OnEnd callbacks can come after the stage is gone, so they reach it
 * through a Ref that is tested first.
 */
#include "Game/World/InGameStage.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/World/AdVehicleComponent.h"
#include "Game/World/CarryCasher.h"
#include "Game/World/Consumer.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CounterCasher.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/FishCasher.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/RackComponent.h"
#include "Game/World/TrashCanComponent.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace {
constexpr int kItemPoolSize = 40;
constexpr int kCustomerPoolSize = 5;
// CreatePoolCasher asks for three kinds, so a stage sends 10 x 3 = 30 worker requests at Init.
constexpr int32_t kWorkersPerKind = 10;
constexpr float kDelayedStart = 2.f;  // seconds after Init
constexpr int32_t kSpawnedCustomerKind = 1;
constexpr const char* kAdVehicleAddress = "Ad_Vehicle";

// The stage whose Init ran last and that still exists: the world the rule systems act on.
eng::Ref<InGameStage> loadedStage;

}  // namespace

// The counter goes up before the request, so an answer given inside Instantiate already finds
// itself counted. Each answer that finds the stage alive must end in OnWorkerArrived, a failed one
// too; otherwise the count would never reach zero and a waiting upgrade check would never start.
template <class Worker>
void InGameStage::RequestWorker(const char* address) {
    ++pendingWorkers;
    eng::Ref<InGameStage> self(this);
    eng::Assets::Instantiate(address, nullptr, true, [self, address](eng::SceneObject* object) {
        InGameStage* s = self.Get();
        // The worker was created without a parent, so when the stage has gone nothing else would
        // take it over and it is destroyed here.
        if (!s || s->IsDestroying()) {
            if (object) object->Destroy();
            return;
        }
        Worker* worker = object ? object->GetComponent<Worker>() : nullptr;
        if (worker) {
            s->activeCashers.emplace_back(worker);
            // Inactive is the mark of a free worker: ActiveCarryCasher searches for it and
            // SwitchOnWorker ends it.
            object->SetActive(false);
        } else if (object) {
            eng::Log::Warningf("InGameStage: '{}' has no worker component; not pooled", address);
            object->Destroy();
        }
        s->OnWorkerArrived();
    });
}

// Acts only on the arrival that brings the count to zero, and only if DelayedStart has already
// left its flag. With three still pending at that moment, the arrivals to 2 and 1 return and the
// one to 0 starts the check; clearing the flag keeps it to one start.
void InGameStage::OnWorkerArrived() {
    if (--pendingWorkers > 0 || !upgradeCheckWaiting) return;
    upgradeCheckWaiting = false;
    if (GameRoot* root = GameRoot::GetInstance()) root->UpgradeSystem().StartUpgradeCheck();
}

// The answer is null before the first Init, after the stage has gone and already while it is being
// destroyed, so callers must test it and should ask again instead of keeping the pointer.
IStageWorld* LoadedStageWorld() {
    InGameStage* stage = loadedStage.Get();
    return stage && !stage->IsDestroying() ? stage : nullptr;
}

// The worker requests go out before the delayed start is scheduled, which lets DelayedStart see
// from pendingWorkers whether hiring has to wait.
void InGameStage::Init() {
    loadedStage = this;
    disposable.Clear();
    FishPool.Init(FishRef, &GetSceneObject(), kItemPoolSize);
    ConsumerPool.Init(ConsumerRef, &GetSceneObject(), kCustomerPoolSize);
    CreatePoolCasher(kWorkersPerKind);

    // The leading :: names the class, because inside this class the member of the same name hides
    // it. Template references may be empty, so here and in the lists below an empty one is
    // skipped.
    if (::CounterComponent* counter = CounterComponent.Get()) counter->Init();
    if (::TrashCanComponent* trash = TrashCanComponent.Get()) trash->Init();
    for (const auto& room : FishRoomList)
        if (FishRoomComponent* r = room.Get()) r->Init();
    for (const auto& rack : RackComponentList)
        if (RackComponent* r = rack.Get()) r->Init();
    for (const auto& cook : CookComponentList)
        if (CookedComponent* c = cook.Get()) c->Init();

    // From here on Init only decides whether DelayedStart is scheduled. Missing user data, table
    // or row ends it early, with the pools and placed components already set up.
    UserDataSystem* userData = UserDataSystem::Instance();
    IUserDataMode* mode = userData ? userData->CurMode() : nullptr;
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    const Quilmar::StageInfoData* row =
        stages && mode ? stages->GetData(mode->GetStageData().StageIdx) : nullptr;
    if (!row) return;
    FacilityComponent* first = FindFacility(row->consumerfirst_idx());
    if (!first || !first->IsOpenFacility()) return;  // customers start when that facility opens
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // The timer is held by the game root and not by the stage, so it can fire after the stage has
    // gone; the Ref turns that case into nothing.
    eng::Ref<InGameStage> self(this);
    root->WaitTimeAndCallback(kDelayedStart, [self] {
        if (InGameStage* s = self.Get(); s && !s->IsDestroying()) s->DelayedStart();
    });
}

void InGameStage::DelayedStart() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    UpgradeSystem& upgrades = root->UpgradeSystem();
    // Bought workers are hired from the worker pool: when its templates are still loading, the hiring
    // waits for the last of them instead of finding nobody.
    if (pendingWorkers > 0)
        upgradeCheckWaiting = true;
    else
        upgrades.StartUpgradeCheck();
    // The value is a float used as a count, and the loop below runs while i is less than it, so a
    // fraction rounds up: 2.5 gives i = 0, 1, 2, three customers. Zero or less gives none.
    const float n = upgrades.GetUpgradeValue(UpgradeSystem::UpgradeType::AddCustomer, -1);
    if (IUserDataMode* mode = root->UserData().CurMode(); mode && mode->GetStageData().StageIdx == 1)
        if (HUDTotal* hud = root->UISystem().GetUI<HUDTotal>())
            if (eng::Transform* upgrade = hud->GetUpgradeBtnTr())
                ProjectUtility::SetActiveCheck(&upgrade->GetSceneObject(), true);
    for (int32_t i = 0; static_cast<float>(i) < n; ++i) {
        // Each starting customer gets a start point of its own. With a value of 6 and 4 points,
        // four are created and the loop stops with the warning at i = 4.
        if (static_cast<size_t>(i) >= StartWayPointTrList.size()) {
            eng::Log::Warningf("InGameStage: {} starting customers but only {} start points", n,
                               StartWayPointTrList.size());
            break;
        }
        CreateConsumer(kSpawnedCustomerKind, StartWayPointTrList[static_cast<size_t>(i)].Get());
    }
}

void InGameStage::CreateFish(eng::SceneObject* starttr, int32_t fishidx, FishComponent::State state,
                             std::function<void(FishComponent*)> fishcallback) {
    // Held as a Ref because the pool may answer later, when the start object is gone; PlaceFish
    // then skips the positioning and still delivers the item.
    eng::Ref<eng::SceneObject> start(starttr);
    // An idle item is placed at once: no request (and no copy of the callback) is built for it.
    if (FishComponent* idle = FishPool.GetIdle()) return PlaceFish(idle, start, fishidx, state, fishcallback);
    // The callback may be moved away only here, since the idle branch above still reads it.
    FishPool.Get([self = eng::Ref<InGameStage>(this), start, fishidx, state,
                  fishcallback = std::move(fishcallback)](FishComponent* fish) {
        if (InGameStage* s = self.Get()) s->PlaceFish(fish, start, fishidx, state, fishcallback);
    });
}

// Shared end of both routes of CreateFish. The caller's callback runs last, so it receives an item
// that is already positioned, listed, connected to OnEnd and prepared by Set.
void InGameStage::PlaceFish(FishComponent* fish, const eng::Ref<eng::SceneObject>& start, int32_t fishidx,
                            FishComponent::State state,
                            const std::function<void(FishComponent*)>& fishcallback) {
    if (!fish) return;
    eng::Transform& t = fish->GetTransform();
    if (eng::SceneObject* p = start.Get()) t.SetPosition(p->GetTransform().Position());
    // A reused item can still carry the rotation and scale of its last use, so both are put back
    // to neutral.
    t.SetLocalRotation(0.f);
    t.SetLocalScale({1.f, 1.f, 1.f});
    activeFishObjs.emplace_back(fish);
    // Either side may go first: without the stage nothing happens, and without the item OnFishEnd
    // gets null and returns.
    fish->OnEnd = [self = eng::Ref<InGameStage>(this), item = eng::Ref<FishComponent>(fish)](bool) {
        if (InGameStage* stage = self.Get()) stage->OnFishEnd(item.Get());
    };
    fish->Set(fishidx, state);
    if (fishcallback) fishcallback(fish);
}

void InGameStage::OnFishEnd(FishComponent* fish) {
    if (!fish) return;
    // The pool's items belong under the stage. One that was given another parent in the meantime
    // would otherwise stay there while idle and go when that parent goes.
    fish->GetTransform().SetParent(&GetTransform(), true);
    // The same pass also drops entries whose item has been destroyed, so dead Refs do not pile up
    // in the list.
    std::erase_if(activeFishObjs, [fish](const eng::Ref<FishComponent>& f) { return f.Get() == fish || !f; });
    FishPool.Return(fish);
}

void InGameStage::CreateConsumer(int32_t consumeridx, eng::SceneObject* starttr,
                                 std::function<void(Consumer*)> consumercallback) {
    eng::Ref<eng::SceneObject> start(starttr);
    // A replacement customer is usually idle in the pool: placed at once, with no request built.
    if (Consumer* idle = ConsumerPool.GetIdle())
        return PlaceConsumer(idle, start, consumeridx, consumercallback);
    ConsumerPool.Get([self = eng::Ref<InGameStage>(this), start, consumeridx,
                      consumercallback = std::move(consumercallback)](Consumer* consumer) {
        if (InGameStage* s = self.Get()) s->PlaceConsumer(consumer, start, consumeridx, consumercallback);
    });
}

void InGameStage::PlaceConsumer(Consumer* consumer, const eng::Ref<eng::SceneObject>& start,
                                int32_t consumeridx, const std::function<void(Consumer*)>& consumercallback) {
    if (!consumer) return;
    if (eng::SceneObject* p = start.Get()) consumer->GetTransform().SetPosition(p->GetTransform().Position());
    activeConsumerObjs.emplace_back(consumer);
    // Its replacement starts where it did; the start is kept on the customer, so that the callback holds
    // two Refs and fits std::function's own room.
    consumer->StartPoint = start;
    // StartPoint is read when the customer ends, not when it is placed, so changing it in between
    // moves the start of the replacement. If the customer itself is gone the start is empty, and
    // the replacement is created without being positioned.
    consumer->OnEnd = [self = eng::Ref<InGameStage>(this), who = eng::Ref<Consumer>(consumer)](bool) {
        InGameStage* stage = self.Get();
        Consumer* c = who.Get();
        if (stage) stage->OnConsumerEnd(c, c ? c->StartPoint : eng::Ref<eng::SceneObject>());
    };
    consumer->Init(consumeridx);
    if (consumercallback) consumercallback(consumer);
}

// The ending customer is not yet back in the pool when its replacement is requested, so the two
// are different instances. With all five pooled customers out, GetIdle finds none and the request
// goes through Get. A null customer still brings a replacement; only the return is skipped.
void InGameStage::OnConsumerEnd(Consumer* consumer, eng::Ref<eng::SceneObject> starttr) {
    // The replacement is asked for first, so the number of customers never falls.
    CreateConsumer(kSpawnedCustomerKind, starttr.Get());
    if (!consumer) return;
    std::erase_if(activeConsumerObjs,
                  [consumer](const eng::Ref<Consumer>& c) { return c.Get() == consumer || !c; });
    ConsumerPool.Return(consumer);
}

void InGameStage::CreatePoolCasher(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        RequestWorker<CarryCasher>("CarryCasher");
        RequestWorker<FishCasher>("FishCasher");
        RequestWorker<CounterCasher>("CounterCasher");
    }
}

// In spite of its name it finds a switched-off worker, of whichever kind is asked for. It reserves
// nothing: until somebody activates that worker, the next call gives the same one, and
// SwitchOnFishingWorker relies on this.
OtterBase* InGameStage::ActiveCarryCasher(CasherType type) const {
    for (const eng::Ref<OtterBase>& w : activeCashers) {
        OtterBase* worker = w.Get();
        if (worker && worker->GetCasherIdx() == type && !worker->GetSceneObject().ActiveSelf()) return worker;
    }
    return nullptr;
}

OtterBase* InGameStage::FindCasher(CasherType type, int32_t facilityidx) const {
    if (activeCashers.empty()) return nullptr;
    // The searches below use each entry unchecked, so a single destroyed worker in the list makes
    // the answer null for every kind.
    for (const eng::Ref<OtterBase>& w : activeCashers)
        if (!w) return nullptr;
    switch (type) {
        case CasherType::CounterCasher:
            for (const eng::Ref<OtterBase>& w : activeCashers)
                if (w->GetCasherIdx() == type && w->GetSceneObject().ActiveSelf()) return w.Get();
            return nullptr;
        case CasherType::FishingCasher: {
            OtterBase* found = nullptr;
            // There is no early exit, which is what makes the last match win; a break here would
            // change the answer to the first.
            for (const eng::Ref<OtterBase>& w : activeCashers) {
                auto* fisher = dynamic_cast<FishCasher*>(w.Get());
                if (fisher && w->GetSceneObject().ActiveSelf() && fisher->GetFacilityIdx() == facilityidx)
                    found = fisher;
            }
            return found;
        }
        default:
            return nullptr;
    }
}

// Neither the kind nor the active state is looked at: a claim holds for as long as the number
// stands on the worker.
bool InGameStage::IsWorkCasherFacilityCheck(int32_t facilityidx) const {
    return std::any_of(activeCashers.begin(), activeCashers.end(),
                       [facilityidx](const eng::Ref<OtterBase>& w) {
                           return w && w->CarryCasherWorkFacilityIdx == facilityidx;
                       });
}

FacilityComponent* InGameStage::FindFacility(int32_t facilityidx) const {
    for (const eng::Ref<FacilityComponent>& f : FacilityList)
        if (f && f->FacilityIdx() == facilityidx) return f.Get();
    return nullptr;
}

eng::SceneObject* InGameStage::GetFacilityConsumeTr(int32_t facilityidx) const {
    FacilityComponent* facility = FindFacility(facilityidx);
    return facility ? facility->GetConsumerTr() : nullptr;
}

void InGameStage::ActiveOnAdVehicle() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    ::VehicleSystem& vehicles = root->VehicleSystem();
    // Both ways a showing can fail, no point here or no usable vehicle after loading, are reported
    // to the vehicle system with AdVehicleGone.
    if (AdVehicleTrList.empty()) {
        eng::Log::Errorf(
            "InGameStage: '{}' has no AdVehicleTrList point; the ad vehicle cannot stand anywhere",
            GetSceneObject().Name());
        vehicles.AdVehicleGone();
        return;
    }
    // The draw is used as an index without a check, so Range must leave out its upper bound: three
    // points allow 0, 1 and 2.
    const int drawn = eng::Random::Global().Range(0, static_cast<int>(AdVehicleTrList.size()));
    const eng::Ref<eng::SceneObject> point = AdVehicleTrList[static_cast<size_t>(drawn)];
    // Set before the vehicle exists, so the flag covers the loading time as well.
    vehicles.IsShowAdVehicle = true;
    if (::AdVehicleComponent* vehicle = AdVehicleComponent.Get()) {
        ShowAdVehicle(*vehicle, point);
        return;
    }
    // The point just drawn is dropped in this case; the vehicle on its way uses the one its own
    // request captured.
    if (adVehicleLoading) return;  // the one on its way shows when it arrives
    adVehicleLoading = true;
    eng::Ref<InGameStage> self(this);
    // Under the stage: a stage that goes while the template loads gets nothing built, and the vehicle
    // goes with its stage.
    eng::Assets::Instantiate(
        kAdVehicleAddress, &GetSceneObject(), true, [self, point](eng::SceneObject* object) {
            InGameStage* s = self.Get();
            if (!s || s->IsDestroying()) {
                if (object) object->Destroy();
                return;
            }
            // Cleared before the result is examined, so after a failed load the next showing can
            // request the template again.
            s->adVehicleLoading = false;
            ::AdVehicleComponent* vehicle = object ? object->GetComponent<::AdVehicleComponent>() : nullptr;
            if (!vehicle) {
                eng::Log::Errorf("InGameStage: '{}' did not load or has no AdVehicleComponent; no ad vehicle",
                                 kAdVehicleAddress);
                if (object) object->Destroy();
                if (GameRoot* r = GameRoot::GetInstance()) r->VehicleSystem().AdVehicleGone();
                return;
            }
            s->AdVehicleComponent = vehicle;
            s->ShowAdVehicle(*vehicle, point);
        });
}

// Serves the first showing and the reuse alike. Init runs before the object is switched on, and
// the notice is added last, tied to the vehicle's own object.
void InGameStage::ShowAdVehicle(::AdVehicleComponent& vehicle, eng::Ref<eng::SceneObject> point) {
    if (eng::SceneObject* p = point.Get()) vehicle.GetTransform().SetPosition(p->GetTransform().Position());
    vehicle.Init();
    if (!vehicle.GetSceneObject().ActiveSelf()) vehicle.GetSceneObject().SetActive(true);
    if (GameRoot* root = GameRoot::GetInstance())
        root->GameNotification().AddNoti(NoticeComponent::NoticeType::Seaweed, &vehicle.GetSceneObject());
}

void InGameStage::ActiveOffVehicle() {
    if (::AdVehicleComponent* vehicle = AdVehicleComponent.Get()) vehicle->ActiveOff();
}

// The tick is passed on only while the vehicle is active; one that is hidden or still loading gets
// none.
void InGameStage::AdVehicleStaySecond() {
    ::AdVehicleComponent* vehicle = AdVehicleComponent.Get();
    if (vehicle && vehicle->GetSceneObject().ActiveSelf()) vehicle->OneSecondUpdate();
}

// Only the first point is looked at: if it is gone the answer is null even when later ones exist.
// SpawnCustomer passes that null on, and the customer is then not positioned.
eng::SceneObject* InGameStage::GetStartWayPoint() const {
    return StartWayPointTrList.empty() ? nullptr : StartWayPointTrList.front().Get();
}

TrashCanComponent* InGameStage::GetTrashCanComponent() const {
    return TrashCanComponent.Get();
}

CounterComponent* InGameStage::GetCounterComponent() const {
    return CounterComponent.Get();
}

bool InGameStage::IsFacilityOpen(int32_t facilityidx) const {
    const FacilityComponent* facility = FindFacility(facilityidx);
    return facility && facility->IsOpenFacility();
}

// With no free worker of the kind the call does nothing: if all 10 of a kind are active, an
// eleventh request has no effect.
void InGameStage::SwitchOnWorker(CasherType type) {
    OtterBase* worker = ActiveCarryCasher(type);
    if (!worker) return;
    worker->GetTransform().SetPosition({0.f, 0.f, 0.f});
    worker->GetSceneObject().SetActive(true);
    worker->Init();
}

// The worker is looked up before the switch-on, because afterwards it is active and the search
// would return the next free one. Set comes last so that it follows the Init that SwitchOnWorker
// runs.
void InGameStage::SwitchOnFishingWorker(int32_t fishRoomFacilityIdx) {
    OtterBase* worker = ActiveCarryCasher(CasherType::FishingCasher);
    if (!worker) return;
    SwitchOnWorker(CasherType::FishingCasher);
    if (auto* fisher = dynamic_cast<FishCasher*>(worker)) fisher->Set(fishRoomFacilityIdx);
}

void InGameStage::SpawnCustomer() {
    CreateConsumer(kSpawnedCustomerKind, GetStartWayPoint());
}

void InGameStage::OnDestroy() {
    disposable.Clear();
    // The next stage may have run its Init before this one is destroyed. Then loadedStage already
    // names the newer stage, which must be neither cleared nor reported as left.
    if (loadedStage.Get() != this) return;
    loadedStage.Reset();
    // The ad vehicle goes with the stage: the next one is counted for afresh on the next stage.
    if (GameRoot* root = GameRoot::GetInstance()) root->VehicleSystem().StageLeft();
}

// The strings tie the members to the data stored in the template, so they must stay in step with
// it. Pools, active lists and the ad vehicle are left out because they are built at run time.
void InGameStage::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("StartWayPointTrList", StartWayPointTrList);
    fields.Field("EndTr", EndTr);
    fields.Field("MiddleEndTr", MiddleEndTr);
    fields.Field("FishRef", FishRef);
    fields.Field("ConsumerRef", ConsumerRef);
    fields.Field("AdVehicleTrList", AdVehicleTrList);
    fields.Field("FacilityList", FacilityList);
    fields.Field("FishRoomList", FishRoomList);
    fields.Field("RackComponentList", RackComponentList);
    fields.Field("CookComponentList", CookComponentList);
    fields.Field("TrashCanComponent", TrashCanComponent);
    fields.Field("CounterComponent", CounterComponent);
    fields.Field("CounterCasherTr", CounterCasherTr);
    fields.Field("CarrySleepTr", CarrySleepTr);
    fields.Field("WaitLineListTr", WaitLineListTr);
}
