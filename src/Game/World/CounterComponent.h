#pragma once
// CounterComponent: the checkout counter (facility 1000) and its queue. While the player's otter touches
// it, or from the moment any checkout worker is active on the stage, it serves the customer at the front
// of the queue (position 0, arrived at its first queue spot) for CheckOutConsumerTime seconds, shows the
// sale as a floating money amount, credits it and sends the customer out; the others move up by
// themselves. The player stepping away resets the service time.
//
// The queue spots are the facility's ConsumerWaitTr: spot k is where position k waits; a queue longer
// than the spots waits at the last one. The body (RigidCol) must sit on the counter's own object: the
// player's touch arrives as its collision contacts. No template fields of its own.
#include <cstdint>
#include <vector>

#include "Game/World/FacilityComponent.h"
#include "engine/core/Ref.h"

class Consumer;
class CounterCasher;
class OtterBase;

class CounterComponent : public FacilityComponent {
  public:
    static constexpr float CheckOutConsumerTime = 2.f;  // seconds of service per customer

    // ---- run time ----
    std::vector<eng::Ref<Consumer>> CounterConsumerList;  // the queue, in joining order
    float checkoutdeltime = 0.f;                          // service time of the current front customer
    eng::Ref<CounterCasher> CasherCounter;                // the checkout worker, once one is found
    bool IsPlayer = false;                                // the counter is staffed

    // Set-up (stage load and opening): the facility's, an empty queue, the active checkout worker.
    void Init() override;

    // The queue spot of a customer joining now; null only without spots.
    eng::SceneObject* GetEmptyConsumerTr() const;
    // Joins the queue at the position of its current length.
    void AddConsumer(Consumer* consumer);
    // The first queued customer at `order`; null when none.
    Consumer* FindOrderConsumer(int32_t order) const;
    // The spot of queue position `order`: the last spot beyond them; null without spots.
    eng::SceneObject* QueueSpot(int32_t order) const;

  protected:
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& collision) override;
    void OnCollisionExit2D(const eng::Collision& collision) override;

  private:
    CounterCasher* ActiveCasher() const;
    Consumer* FrontConsumer() const;
    void Sell(Consumer* consumer, OtterBase* server);
    int32_t QueueLength() const;
};
