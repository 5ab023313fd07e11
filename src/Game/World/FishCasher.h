#pragma once
// FishCasher: a hired fishing worker bound to one fish room. It walks to the room's fishing spot and
// stands there; the spot turns a standing, empty-handed otter into a fishing one. While the room's bucket
// is full it naps, and the first fish taken out wakes it. It never takes fish itself.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "Game/World/OtterBase.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"
#include "engine/rx/Subscription.h"

class FishRoomComponent;
class InGameStage;

class FishCasher : public OtterBase {
  public:
    int32_t FacilityIdx = 0;  // the fish room's facility index
    eng::Ref<::FishRoomComponent> FishRoomComponent;
    bool isFishing = false;  // at work rather than napping
    // Emptied by Init; the fishing worker queues nothing.
    std::deque<std::function<void()>> WorkActionQueue;
    eng::Ref<InGameStage> CurStage;

    // The otter's set-up for a new hiring, standing still.
    void Init() override;
    // The walking speed formula of the player's otter, with the upgrades aimed at this worker's room.
    void SetPlayerSpeed() override;
    // A fishing worker never takes items.
    void AddFish(FishComponent* fish) override;

    // Binds the worker to the fish room `facilityidx`; it sets off to the room's spot 1 s later. A room
    // the stage lacks leaves it where it stands.
    void Set(int32_t facilityidx);
    void StartWork();
    // The rig's complete notice: the nap and fishing animations chain on.
    void HandleEvent(const std::string& animation);
    int32_t GetFacilityIdx() const { return FacilityIdx; }

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnRoomCountChanged();
    void Nap();
    void WakeUp();

    eng::rx::Bag disposables;
    eng::rx::Subscription animationComplete;
};
