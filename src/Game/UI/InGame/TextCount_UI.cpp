/*
 * Writes a count and its capacity into one label, such as "3/10"; with no label bound the call
 * does nothing.
 */
#include "Game/UI/InGame/TextCount_UI.h"

#include <string>

#include "engine/assets/Fields.h"

void TextCount_UI::SetText(int32_t count, int32_t maxcount) {
    if (eng::ui::Text* text = TextCount.Get())
        text->SetText(std::to_string(count) + "/" + std::to_string(maxcount));
}

void TextCount_UI::Serialize(eng::Fields& fields) {
    InGameFloatingUI::Serialize(fields);
    fields.Field("TextCount", TextCount);
}
