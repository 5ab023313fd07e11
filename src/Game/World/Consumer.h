#pragma once
// Consumer: a customer of the stage's customer pool. It takes a random route of the stage's open
// facilities, walks to each display rack the route names and takes the items it asks for there, one a
// frame, joins the checkout counter's queue and moves up it, is served, walks out through the stage's two
// exit points and ends: its items go back to the item pool and OnEnd(true) lets the stage replace it at
// the same start point. A customer with no route yet steps out of sight and ends after RouteRetryTime,
// so that its replacement asks again.
//
// Template fields: "OrderTr" (the order bubble's anchor), "ProductRoot" (the stack of taken items),
// "FishPos_Y" (0.15, the stack's step), "RouteRetryTime" (1 s), and Chaser's.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/World/Chaser.h"
#include "Quilmar/Table/Define/ConsumerMoveInfo.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"
#include "engine/rx/Property.h"

class CookedComponent;
class CounterComponent;
class FishComponent;
class RackComponent;

class Consumer : public Chaser {
  public:
    static constexpr int32_t kCounterIdx = 1000;  // the checkout counter on a route

    enum class CurState : int32_t { Idle = 0, Move = 1, WaitProduct = 2, Wait = 3 };
    struct PatternOrderData {
        int32_t FacilityIdx = 0;
        int32_t Count = 0;
    };

    // ---- template fields ----
    eng::Ref<eng::SceneObject> OrderTr;      // the order bubble follows it
    eng::Ref<eng::SceneObject> ProductRoot;  // taken items are stacked on it
    float FishPos_Y = 0.15f;                 // height step between stacked items
    float RouteRetryTime = 1.f;              // seconds out of sight before a customer without a route ends

    // ---- run time ----
    Quilmar::ConsumerMoveInfoData CurMoveInfoData;         // the route chosen at set-up (a copy of its row)
    std::deque<PatternOrderData> PatternOrderQueue;        // the steps not yet started
    eng::rx::Property<int32_t> CurFacilityIdxProperty{0};  // facility of the current step; 0 when idle
    eng::rx::Property<int32_t> CurCountProperty{0};        // items taken at the current step
    int32_t CurGoalValue = 0;                              // items wanted at the current step
    int32_t CurMissionCount = 0;  // indexes the route step the bubble's set-up names (the first)
    CurState State = CurState::Idle;
    eng::Ref<RackComponent> TargetRack;                         // the rack of the current goods step
    eng::Ref<CookedComponent> TargetCooked;                     // or its cooking station
    eng::Ref<eng::SceneObject> FacilityTarget;                  // the spot walked to for the current step
    std::vector<eng::Ref<FishComponent>> CurFishComponentList;  // carried, in the order taken
    eng::Ref<::CounterComponent> CounterComponent;              // the stage's checkout counter
    bool IsCounter = false;                                     // has joined the counter's queue
    bool IsArrivedCounter = false;          // has reached the queue spot it was first given
    int32_t CurCounterOrder = 0;            // position in the queue, 0 at the front
    std::function<void(bool)> OnEnd;        // invoked once, with true, when the customer has left the shop
    eng::Ref<eng::SceneObject> StartPoint;  // where the stage placed it; its replacement starts there

    // Set-up after the stage placed the customer at its start point and armed OnEnd.
    void Init(int32_t idx) override;

    // The sale value of the items carried: each item's value at its food's level (doubled while the
    // boost runs), summed, times the stage's revenue_buff_profit percent, truncated; never negative.
    eng::BigInteger CheckRevenue() const;
    // Paid: walks out through the stage's two exit points and ends there.
    void OutCounterConsumer();

    // The customer's order bubble once it has arrived; null before.
    ConsumerOrderUI* OrderUI() const { return orderUI.Get(); }

    // ---- the steps ----
    void MoveFacility();
    void GoToFacility(int32_t facilityidx, std::function<void()> nextaction);
    void NextMoveAction(int32_t facilityidx);
    void ChangeState(CurState state, int32_t facilityidx);
    void AddFish(FishComponent* fish);
    void MovementCounterConsumer(int32_t order, std::function<void()> moveendaction);
    void DataClear();
    void RandSetSkin();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool TakeRoute();
    void RequestOrderUI();
    void ShowOrder(ConsumerOrderUI* bubble);
    void WaitForRoute();
    void End();

    OwnedFloatingUI<ConsumerOrderUI> orderUI;
    eng::rx::Bag disposables;
};
