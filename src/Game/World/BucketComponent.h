#pragma once
// BucketComponent: a fish room's bucket, a stack of caught fish (last caught on top). Otters that stand
// in its trigger area and are not full are handed the top fish, one at a time on one 0.2 s timer for the
// whole bucket: each eligible otter adds the frame time, so several otters are served faster. The room's
// record counts the fish and is saved, so after a stage load the bucket builds its stack again.
// Template field: "AmountUITr" (anchor of the count label).
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Data/FacilityData.h"
#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/UI/InGame/TextCount_UI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/rx/Bag.h"

class FishComponent;
class InGameStage;
class OtterBase;

class BucketComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> AmountUITr;

    // ---- run time ----
    std::vector<eng::Ref<FishComponent>> FishStackComponent;  // bottom first
    std::vector<eng::Ref<OtterBase>> TargetOtterList;         // otters in the area that can take fish
    float FishCarrydeltime = 0.f;                             // the bucket's one hand-over timer
    float FishCarryTime = 0.2f;                               // hand-over interval, seconds
    float FishPos_Y = 0.15f;                                  // height of one fish in the stack
    int32_t CapacityMaxCount = 0;                             // start_capacity of the room's row
    int32_t FishIdx = 0;                                      // value_1 of the room's row
    std::shared_ptr<::FacilityData> FacilityData;             // the room's record
    OwnedFloatingUI<TextCount_UI> CountUI;
    eng::Ref<::InGameStage> InGameStage;

    // Binds the bucket to the room's record, shows it while the room is open, asks for its label and,
    // 1 s later, builds again the fish the record counts.
    void Init(std::shared_ptr<::FacilityData> facility);
    // A caught fish goes on top and the room's count rises by 1; a fish already in the stack is ignored.
    void AddFishQueue(FishComponent* fish);
    // Places the count label at `position` (the fish it stands on).
    void CountUICheck(eng::Vec3 position);
    int32_t GetFishCount() const { return static_cast<int32_t>(FishStackComponent.size()); }

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnTriggerExit2D(eng::SceneObject& other) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnCountChanged(int32_t count);
    void RestoreFish();
    void PutRestoredFish(FishComponent* fish);
    // Where a fish of the stack rests: the bucket's point raised by its height.
    eng::Vec3 RestingPlace(const FishComponent& fish) const;
    FishComponent* TopFish() const;
    bool HandOver(OtterBase* otter);

    int32_t pendingRestore = 0;  // restored fish asked of the pool and not delivered yet
    eng::rx::Bag disposables;
};
