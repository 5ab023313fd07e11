#pragma once
// FishCushionComponent: a fish room's fishing spot. Every otter (the player or a worker) that stands in
// its trigger area with empty hands fishes: after FisgingTime seconds a fish is caught and flies into the
// room's bucket. Nothing is caught while the bucket holds its capacity. Template fields:
// "BucketComponent" (the room's bucket), "FishCasherTr" (where a fishing worker stands).
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Data/FacilityData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

class BucketComponent;
class FishComponent;
class InGameStage;
class OtterBase;

class FishCushionComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<::BucketComponent> BucketComponent;
    eng::Ref<eng::SceneObject> FishCasherTr;

    // ---- run time ----
    float FisgingTime = 2.f;                           // seconds to catch one fish; Init computes it
    float FishPos_Y = 0.15f;                           // height of one fish in the bucket's stack
    std::vector<eng::Ref<OtterBase>> TargetOtterList;  // otters standing in the area
    std::shared_ptr<::FacilityData> FacilityData;      // the room's record
    int32_t CapacityMaxCount = 0;                      // start_capacity of the room's row
    int32_t FishIdx = 0;                               // value_1 of that row: the kind caught here
    eng::Ref<::InGameStage> InGameStage;

    // Binds the spot to the room's record; shown exactly while the room is open.
    void Init(std::shared_ptr<::FacilityData> facility);
    // FisgingTime from "default_fishing_time" less the bought FishCasherSpeedUp percent for this room.
    void SetFishingTime();
    // A caught fish starts wiggling, joins the bucket's stack and flies onto it.
    void StartFishAction(FishComponent* fish, OtterBase* otter);
    eng::SceneObject* GetFishCasherTr() const { return FishCasherTr.Get(); }
    // Fish asked of the item pool and not delivered yet; they count toward the capacity.
    int32_t PendingFish() const { return pendingFish; }

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnTriggerExit2D(eng::SceneObject& other) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnUpgradeRowAdded(int32_t upgradeType);
    void Catch(OtterBase* otter, size_t position);
    int32_t RoomCount() const;

    int32_t pendingFish = 0;
    eng::rx::Bag disposables;
};
