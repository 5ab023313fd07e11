#pragma once
// CookedComponent: a cooking station (facility 1001..1017): ingredient slots fed by otters standing in
// its ingredient area, a pot that cooks one dish at a time once every slot holds a fish and the output
// table has room, and the table the dishes wait on for the station's display rack. After `break_count`
// dishes (CookingInfo; -1 never) the station breaks down and cooks nothing until the player's otter walks
// into its ingredient area. A dish takes `cooking_cooltime` hundredths of a second, shortened by the
// bought CookingSpeedUp percentages aimed at the station.
// Template fields: "ProgressTr", "FixObj", "FoodTrList", "skeletonAnimation", "CookedMaterialList",
// "TroubleUITr", "CarryCasherWaitTr", "TableComponent", "ColAction", "TargetCookedRack".
#include <cstdint>
#include <vector>

#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/UI/InGame/UI_TroubleBubble.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/FacilityComponent.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

namespace eng::anim {
class RigAnimation;
}
class ColActionComponent;
class CookedMaterialComponent;
class FishComponent;
class RackComponent;

class CookedComponent : public FacilityComponent {
  public:
    enum class State : int32_t { None = 0, Working = 1, Break = 2, Idle = 3 };

    // ---- template fields ----
    eng::Ref<eng::SceneObject> ProgressTr;                              // anchor of the cooking progress ring
    eng::Ref<eng::SceneObject> FixObj;                                  // repair marker, shown for a moment
    std::vector<eng::Ref<eng::SceneObject>> FoodTrList;                 // dish places on the table, in order
    eng::Ref<eng::anim::RigAnimation> skeletonAnimation;                // the station's pot
    std::vector<eng::Ref<CookedMaterialComponent>> CookedMaterialList;  // in the recipe's order
    eng::Ref<eng::SceneObject> TroubleUITr;                             // anchor of the breakdown bubble
    eng::Ref<eng::SceneObject> CarryCasherWaitTr;                       // where carriers drop ingredients
    eng::Ref<CookTableComponent> TableComponent;                        // the output table
    eng::Ref<ColActionComponent> ColAction;                             // the ingredient area
    eng::Ref<RackComponent> TargetCookedRack;                           // the rack of the station's dish

    // ---- run time ----
    State CurState = State::None;
    int32_t MaterialMaxCount = 0;
    int32_t FoodIdx = 0;                               // the dish
    float Cookeddeltime = 0.f;                         // time cooked on the current dish
    float CookingTime = 1.5f;                          // seconds a dish takes
    bool IsCookStart = false;                          // a dish is under way
    int32_t CurBreakCount = 0;                         // dishes since the last repair
    int32_t MaxBreakCount = -1;                        // dishes until a breakdown; -1 never
    std::vector<eng::Ref<OtterBase>> CasherOtterList;  // otters in the ingredient area that came carrying
    float movematerialdeltime = 0.f;                   // the ingredient area's one hand-over timer
    OwnedFloatingUI<CooltimeProgress> Progress;
    OwnedFloatingUI<UI_TroubleBubble> TroubleBubble;

    // The facility's set-up, an empty table and empty slots, the recipe, the ring, the bubble and the
    // cooking-speed upgrades.
    void Init() override;
    // The table holds CapacityMaxCount dishes or more.
    bool IsMaxCountCheck() override;
    // The slot of `materialidx` exists and is full.
    bool IsMaterialMaxCheck(int32_t materialidx) const;

    CookTableComponent* GetCookTableComponent() const { return TableComponent.Get(); }
    RackComponent* GetTargetCookedRack() const;
    eng::SceneObject* GetCarryCasherWaitTr() const { return CarryCasherWaitTr.Get(); }

    // Stores the state and plays its animation, looping ("idle", "work", "break"; None plays none).
    void ChangeState(State state);
    // The cooking step of one frame.
    void ProduceFood();
    // The ingredient hand-over of one frame.
    void CheckMaterialMoveOtter();
    // Breaks down: the dish under way is lost, the trouble bubble and a Break notice show.
    void BreakMachine();
    // A dish from the pool is ready: it takes its place on the table.
    void FoodCreateComplete(FishComponent* fish);
    // Every slot of the recipe holds a fish.
    bool MaterialAllCountCheck() const;
    // The progress ring at `value` (0..1): shown above 0, hidden at 0 or less.
    void CoolTimeActive(float value);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnIngredientAreaEnter(eng::SceneObject& other);
    void OnIngredientAreaExit(eng::SceneObject& other);
    void Repair();
    void OnUpgradeBought(int32_t upgradeType);
    void RecomputeCookingTime();
    CookedMaterialComponent* SlotFor(int32_t fishidx) const;
    // The recipe's slots exist (a layout short of slots never cooks).
    bool slotsReady = false;
    int32_t cookingCooltime = 150;  // the row's time, hundredths of a second
    eng::rx::Bag disposables;
};
