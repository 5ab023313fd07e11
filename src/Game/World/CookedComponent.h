#pragma once
// CookedComponent: a cooking station (facility 1001..1017): ingredient slots fed by otters standing in
// its ingredient area, a pot that cooks one dish at a time and an output table the dishes wait on for
// the station's display rack. For now the layout the stage template gives it; the cooking comes later.
// Template fields: "ProgressTr", "FixObj", "FoodTrList", "skeletonAnimation", "CookedMaterialList",
// "TroubleUITr", "CarryCasherWaitTr", "TableComponent", "ColAction", "TargetCookedRack".
#include <vector>

#include "Game/World/FacilityComponent.h"
#include "engine/core/Ref.h"

namespace eng::anim {
class RigAnimation;
}
class ColActionComponent;
class CookedMaterialComponent;
class CookTableComponent;
class RackComponent;

class CookedComponent : public FacilityComponent {
  public:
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

    void Serialize(eng::Fields& fields) override;
};
