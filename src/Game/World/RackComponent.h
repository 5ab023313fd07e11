#pragma once
// RackComponent: a display rack (facility 1..28) that stocks one kind of item for customers. Otters that
// stand in its trigger area with that kind in their hands have it taken, one item at a time on one
// 0.2 s timer for the whole rack, up to the capacity; customers take from the top. The stock lives only
// in the running stage: every stage load starts the rack empty. Template fields, besides the
// facility's: "FishTypeIdx" (the kind it takes), "FishTrList" (one slot per stocked item, at least as
// many as the highest capacity), "AmountUITr" (anchor of the stock bubble).
#include <cstdint>
#include <vector>

#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/UI/InGame/UI_AmountBubble.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishComponent.h"
#include "Quilmar/Scripts/Config.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"
#include "engine/rx/Collection.h"

class RackComponent : public FacilityComponent {
  public:
    // ---- template fields ----
    Config::FoodType FishTypeIdx = Config::FoodType::None;
    std::vector<eng::Ref<eng::SceneObject>> FishTrList;
    eng::Ref<eng::SceneObject> AmountUITr;

    // ---- run time ----
    eng::rx::Collection<eng::Ref<FishComponent>> FishComponentList;  // the stock, in the order stocked
    std::vector<eng::Ref<OtterBase>> TargetOtterList;  // otters that carried something when they entered
    float FishCarrydeltime = 0.f;                      // the rack's one intake timer
    float FishCarryTime = 0.2f;                        // intake interval, seconds
    OwnedFloatingUI<UI_AmountBubble> AmountUI;

    // The facility's set-up, an empty stock, the bubble and the capacity upgrades.
    void Init() override;
    // The stock, bottom first; customers take from the top.
    const std::vector<eng::Ref<FishComponent>>& GetFishComponentList() const {
        return FishComponentList.Items();
    }
    // The top item leaves the stock and the stored count falls by 1.
    void RemoveFish();
    // The customer spot nearest to `carrycashertr` (the first of equally near ones); null without spots.
    eng::SceneObject* GetCarryCasherWaitTr(eng::SceneObject* carrycashertr) const;

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnTriggerExit2D(eng::SceneObject& other) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnUpgradeBought(int32_t upgradeIdx, int32_t upgradeType);
    void ShowStock();
    bool TakeFrom(OtterBase* otter);
    int32_t StoredCount() const;

    eng::rx::Bag disposables;
    bool reportedMissingSlot = false;
};
