#pragma once
// CookedMaterialComponent: one ingredient slot of a cooking station, where the fish of one kind wait
// stacked until the pot uses them; a count bubble over it shows "count/capacity".
// Template fields: "MaterialCountTr" (the count bubble's anchor), "FishTrList" (the stacked fish's
// places, by index).
#include <cstdint>
#include <vector>

#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/UI/InGame/UI_AmountBubble.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FishComponent;

class CookedMaterialComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> MaterialCountTr;
    std::vector<eng::Ref<eng::SceneObject>> FishTrList;

    // ---- run time ----
    int32_t FishIdx = 0;                                     // the fish the slot accepts
    int32_t MaxCount = 0;                                    // capacity
    std::vector<eng::Ref<FishComponent>> FishComponentList;  // the fish in the slot, bottom first
    OwnedFloatingUI<UI_AmountBubble> MaterialTextCountUI;

    // Takes `fishidx` up to `maxcount`; the count bubble shows only while the station is open. A slot set
    // up again keeps its bubble.
    void Set(int32_t fishidx, int32_t maxcount, bool isopen);
    // Adds the fish (it jumps in `flight` seconds onto its place); false, and nothing changes, when the
    // slot is full or the fish is not of its kind.
    bool AddMaterial(FishComponent* fish, float flight);
    // The top fish goes back to the item pool; nothing when the slot is empty.
    void RemoveMaterial();
    // Every fish goes back to the item pool (a station set up again starts empty).
    void ClearMaterials();
    bool IsMaxCheck() const { return MaterialCount() >= MaxCount; }
    // The place of the next fish: FishTrList at the current count, else the slot itself.
    eng::SceneObject* GetCurFishTr();
    int32_t MaterialCount() const { return static_cast<int32_t>(FishComponentList.size()); }
    int32_t GetFishIdx() const { return FishIdx; }

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnDisable() override;

  private:
    void ShowCount();
};
