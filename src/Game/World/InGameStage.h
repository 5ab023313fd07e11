#pragma once
// InGameStage: the root component of one loaded stage (the template "InGame1_{stage index}"). The
// template carries the whole layout; the stage reads it and never builds it. After Init the stage is the
// world's service point: it hands out items and customers from its pools and takes them back, and finds
// facilities and workers by index, and shows and hides the ad vehicle. It is the IStageWorld the rule
// systems act on.
#include <cstdint>
#include <functional>
#include <vector>

#include "Game/Systems/IStageWorld.h"
#include "Game/World/FishComponent.h"
#include "Quilmar/Utility/ObjectPool.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

class AdVehicleComponent;
class Consumer;
class CookedComponent;
class CounterComponent;
class FacilityComponent;
class FishRoomComponent;
class OtterBase;
class RackComponent;
class TrashCanComponent;

class InGameStage : public eng::Component, public IStageWorld {
  public:
    using CasherType = IStageWorld::CasherType;

    // ---- template fields ----
    std::vector<eng::Ref<eng::SceneObject>> StartWayPointTrList;  // customers' start points
    eng::Ref<eng::SceneObject> EndTr;                             // leaving customers' exit point
    eng::Ref<eng::SceneObject> MiddleEndTr;                       // the point on the way to it
    eng::TemplateRef FishRef;                                     // the item template (FishComponent)
    eng::TemplateRef ConsumerRef;                                 // the customer template (Consumer)
    std::vector<eng::Ref<eng::SceneObject>> AdVehicleTrList;      // where the ad vehicle can stand
    std::vector<eng::Ref<FacilityComponent>> FacilityList;        // every facility; lookups search it
    std::vector<eng::Ref<FishRoomComponent>> FishRoomList;
    std::vector<eng::Ref<RackComponent>> RackComponentList;
    std::vector<eng::Ref<CookedComponent>> CookComponentList;
    eng::Ref<::TrashCanComponent> TrashCanComponent;
    eng::Ref<::CounterComponent> CounterComponent;
    eng::Ref<eng::SceneObject> CounterCasherTr;              // a checkout worker's post
    eng::Ref<eng::SceneObject> CarrySleepTr;                 // where transport workers nap
    std::vector<eng::Ref<eng::SceneObject>> WaitLineListTr;  // carried by the template; unused

    // ---- run time ----
    ObjectPool<FishComponent> FishPool;
    ObjectPool<Consumer> ConsumerPool;
    std::vector<eng::Ref<FishComponent>> activeFishObjs;  // handed out, not yet returned
    std::vector<eng::Ref<Consumer>> activeConsumerObjs;
    std::vector<eng::Ref<OtterBase>> activeCashers;  // every pooled worker, hired or not, in load order
    // The ad vehicle once it has been created; a child of the stage, so it goes with it.
    eng::Ref<::AdVehicleComponent> AdVehicleComponent;

    // Set-up after the template has loaded; once per stage load, called by the mode.
    void Init();

    // An item from the pool, placed at `starttr`'s position and prepared with (fishidx, state);
    // `fishcallback` runs once it is delivered (at once, or when the pool has grown).
    void CreateFish(eng::SceneObject* starttr, int32_t fishidx, FishComponent::State state,
                    std::function<void(FishComponent*)> fishcallback = {});
    // A customer from the pool, placed at `starttr`, initialised with `consumeridx`.
    void CreateConsumer(int32_t consumeridx, eng::SceneObject* starttr,
                        std::function<void(Consumer*)> consumercallback = {});
    // Requests `count` instances of each worker template ("CarryCasher", "FishCasher", "CounterCasher").
    void CreatePoolCasher(int32_t count);
    // The first pooled worker of the kind that is inactive; null when none.
    OtterBase* ActiveCarryCasher(CasherType type) const;
    // An active worker: the first checkout worker (any facility), the last fishing worker of the room
    // `facilityidx`; null for transport workers and when none.
    OtterBase* FindCasher(CasherType type, int32_t facilityidx) const;
    // Whether some pooled worker has claimed the facility (transport workers).
    bool IsWorkCasherFacilityCheck(int32_t facilityidx) const;
    // The first facility of FacilityList with the index; null when none.
    FacilityComponent* FindFacility(int32_t facilityidx) const;
    // The next customer spot of that facility, in turn; null when no such facility or it has no spots.
    eng::SceneObject* GetFacilityConsumeTr(int32_t facilityidx) const;

    // Hides the ad vehicle when there is one (its popup closed).
    void ActiveOffVehicle();

    eng::SceneObject* GetStartWayPoint() const;
    eng::SceneObject* GetEndTr() const { return EndTr.Get(); }
    eng::SceneObject* GetMiddleEndTr() const { return MiddleEndTr.Get(); }
    ::TrashCanComponent* GetTrashCanComponent() const;
    ::CounterComponent* GetCounterComponent() const;

    // ---- IStageWorld ----
    bool IsFacilityOpen(int32_t facilityidx) const override;
    void SwitchOnWorker(CasherType type) override;
    void SwitchOnFishingWorker(int32_t fishRoomFacilityIdx) override;
    void SpawnCustomer() override;
    // At a uniformly drawn point of AdVehicleTrList; "Ad_Vehicle" is loaded at the first showing and
    // reused afterwards.
    void ActiveOnAdVehicle() override;
    void AdVehicleStaySecond() override;

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnDestroy() override;

  private:
    void OnFishEnd(FishComponent* fish);
    void OnConsumerEnd(Consumer* consumer, eng::Ref<eng::SceneObject> starttr);
    // Sets up an item (a customer) handed out by its pool, at `start`, then runs the caller's callback.
    void PlaceFish(FishComponent* fish, const eng::Ref<eng::SceneObject>& start, int32_t fishidx,
                   FishComponent::State state, const std::function<void(FishComponent*)>& fishcallback);
    void PlaceConsumer(Consumer* consumer, const eng::Ref<eng::SceneObject>& start, int32_t consumeridx,
                       const std::function<void(Consumer*)>& consumercallback);
    void DelayedStart();
    template <class Worker>
    void RequestWorker(const char* address);
    void OnWorkerArrived();
    void ShowAdVehicle(::AdVehicleComponent& vehicle, eng::Ref<eng::SceneObject> point);

    eng::rx::Bag disposable;
    int32_t pendingWorkers = 0;        // worker templates requested and not yet arrived
    bool upgradeCheckWaiting = false;  // the delayed start came before the last of them
    bool adVehicleLoading = false;     // "Ad_Vehicle" requested and not yet arrived
};
