/*
 * Formats a whole-number percentage into the label, so 50 reads "↑50%"; with no label bound
 * nothing changes.
 */
#include "Game/UI/InGame/VehicleUI.h"

#include "engine/assets/Fields.h"
#include "engine/core/Format.h"

void VehicleUI::SetText(int32_t buffvalue) {
    if (eng::ui::Text* text = VehicleBuffText.Get()) text->SetText(eng::Format("↑{0}%", buffvalue));
}

void VehicleUI::Serialize(eng::Fields& fields) {
    InGameFloatingUI::Serialize(fields);
    fields.Field("VehicleBuffText", VehicleBuffText);
}
