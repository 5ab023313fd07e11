/*
 * Shows one notice and turns a tap into a short camera visit to its target. Set stores the target
 * and kind, OnClickNotice focuses the camera and starts a timer on the root, and the static
 * EndFocus releases the camera without needing the icon.
 */
#include "Game/UI/HUD/NoticeComponent.h"

#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/PanAndZoom.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Utility/EnumText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

// Null unless the running game mode is the tycoon one and has a camera; both users then do
// nothing.
PanAndZoom* ModeCamera() {
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* mode = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    return mode ? mode->IngameCamera() : nullptr;
}

}  // namespace

void NoticeComponent::Awake() {
    if (eng::ui::Button* button = NoticeBtn.Get()) {
        eng::Ref<NoticeComponent> self(this);
        button->onClick.AddListener([self] {
            if (NoticeComponent* icon = self.Get()) icon->OnClickNotice();
        });
    }
}

void NoticeComponent::Set(NoticeType type, eng::Ref<eng::SceneObject> target) {
    // Target and kind are stored before the image is checked, so a tap works even on an icon
    // without a picture.
    Target = target;
    CurType = type;
    eng::ui::Image* image = NoticeImg.Get();
    const Config* config = Config::Instance();
    if (!image || !config) return;
    // The kind's name completes the sprite name: Nap gives "Icon_Noti_Nap". Renaming an entry in
    // NoticeTypeNames therefore changes which sprite is looked up.
    const std::string name =
        "Icon_Noti_" + std::string(Quilmar::EnumToName<NoticeType>(NoticeTypeNames, type));
    image->SetSprite(config->GetCommonImg(name));
}

void NoticeComponent::OnClickNotice() {
    // A notice can outlive its object (a stage change destroys the stage's objects, not the records).
    if (!Target.IsAlive()) return;
    PanAndZoom* camera = ModeCamera();
    GameRoot* root = GameRoot::GetInstance();
    if (!camera || !root) return;
    camera->FoucsPosition(Target->GetTransform());
    // A second tap within the time focuses again; the earlier end still comes at its own time.
    root->WaitTimeAndCallback(kFocusSeconds, &NoticeComponent::EndFocus);
}

void NoticeComponent::EndFocus() {
    // The camera is looked up again because the mode may have changed during the wait.
    if (PanAndZoom* camera = ModeCamera()) camera->FocusOff();
}

void NoticeComponent::Serialize(eng::Fields& fields) {
    fields.Field("NoticeBtn", NoticeBtn);
    fields.Field("NoticeImg", NoticeImg);
}
