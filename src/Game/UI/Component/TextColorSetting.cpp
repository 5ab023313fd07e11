/*
 * Start reads the named colour from Config once and passes it to SetTextColor, which other code
 * can also call to recolour the label.
 */
#include "Game/UI/Component/TextColorSetting.h"

#include "Quilmar/Scripts/Config.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void TextColorSetting::Serialize(eng::Fields& fields) {
    fields.Field("keyColor", keyColor);
}

void TextColorSetting::Start() {
    const Config* config = Config::Instance();
    // Leaving here keeps the label's present colour.
    if (!config || keyColor.empty()) return;
    SetTextColor(config->GetTextColor(keyColor));
}

void TextColorSetting::SetTextColor(eng::Color color) {
    if (auto* label = GetSceneObject().GetComponent<eng::ui::Text>()) label->SetColor(color);
}
