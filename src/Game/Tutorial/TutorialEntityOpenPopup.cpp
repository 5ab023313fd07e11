/*
 * Maps the type to a text key, asks the UI system for the toast and completes, whether or not a
 * toast could be requested.
 */
#include "Game/Tutorial/TutorialEntityOpenPopup.h"

#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Fields.h"

std::string_view TutorialEntityOpenPopup::TextKey(OpenPopupType type) {
    switch (type) {
        case OpenPopupType::ToastMessage:
            return "str_tutorial_char";
        case OpenPopupType::TowerToastMessage:
            return "str_toast_tutorial_tower_open";
        case OpenPopupType::ArtifactToastMessage:
            return "str_desc_tutorial_enhance_complete";
    }
    // Reached by a value outside the enum; StartEntity takes the empty key as no toast.
    return {};
}

void TutorialEntityOpenPopup::StartEntity() {
    TutorialEntity::StartEntity();
    const std::string_view key = TextKey(Type);
    GameRoot* root = GameRoot::GetInstance();
    if (!key.empty() && root) {
        std::string text = Localized(key);
        // The text is captured by value and the step is not captured at all, so the callback does
        // not depend on the step still existing.
        root->UISystem().OpenUI<PopupToastmessage>([text](PopupToastmessage* toast) {
            if (toast) toast->Show("", text);
        });
    }
    Done();
}

void TutorialEntityOpenPopup::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("Type", Type, kOpenPopupTypeNames);
}
