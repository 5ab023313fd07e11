#include "Game/World/CookedMaterialComponent.h"

#include "engine/assets/Fields.h"

void CookedMaterialComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("MaterialCountTr", MaterialCountTr);
    fields.Field("FishTrList", FishTrList);
}
