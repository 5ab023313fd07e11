/*
 * Looks the text up once, at the start, and completes even when the label is gone.
 */
#include "Game/Tutorial/TutorialEntitySetText.h"

#include "engine/assets/Fields.h"
#include "engine/ui/Text.h"

void TutorialEntitySetText::StartEntity() {
    TutorialEntity::StartEntity();
    if (eng::ui::Text* label = Text.Get()) label->SetText(Localized(TextStr));
    Done();
}

void TutorialEntitySetText::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("Text", Text);
    fields.Field("TextStr", TextStr);
}
