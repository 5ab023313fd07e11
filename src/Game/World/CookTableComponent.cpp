#include "Game/World/CookTableComponent.h"

#include "engine/assets/Fields.h"

void CookTableComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("CasherTr", CasherTr);
}
