#include "Game/World/CookedComponent.h"

#include "Game/World/ColActionComponent.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/RackComponent.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"

void CookedComponent::Serialize(eng::Fields& fields) {
    FacilityComponent::Serialize(fields);
    fields.Field("ProgressTr", ProgressTr);
    fields.Field("FixObj", FixObj);
    fields.Field("FoodTrList", FoodTrList);
    fields.Field("skeletonAnimation", skeletonAnimation);
    fields.Field("CookedMaterialList", CookedMaterialList);
    fields.Field("TroubleUITr", TroubleUITr);
    fields.Field("CarryCasherWaitTr", CarryCasherWaitTr);
    fields.Field("TableComponent", TableComponent);
    fields.Field("ColAction", ColAction);
    fields.Field("TargetCookedRack", TargetCookedRack);
}
