/*
 * Writes a message into the toast's two texts and, if the toast is already in its stay, starts
 * that stay over. The static openers find the running game and hand the screen system a load
 * action that calls Show on the toast. Localized texts are looked up before that, when the opener
 * runs.
 */
#include "Game/UI/Popup/PopupToastmessage.h"

#include <string>
#include <utility>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void PopupToastmessage::Show(std::string_view _title, std::string_view _desc) {
    Show(_title, _desc, {});
}

void PopupToastmessage::Show(std::string_view _title, std::string_view _desc,
                             std::string_view /*_renovateImgName*/) {
    if (eng::ui::Text* titleText = title.Get()) {
        // The title's object is switched before its text is written, so a toast reused without a
        // title does not keep the old line on screen.
        Quilmar::Utility::SetActiveCheck(&titleText->GetSceneObject(), !_title.empty());
        titleText->SetText(_title);
    }
    // An empty description is written as it is; unlike the title, its object is not switched off.
    if (eng::ui::Text* descText = desc.Get()) descText->SetText(_desc);
    // A new message on a toast that is already up gets its whole stay.
    if (eng::anim::Animator* animator = activeAnimator.Get(); animator && animator->IsInState(kStayState))
        animator->Play(kStayState, 0, 0.f);
}

void PopupToastmessage::ShowPrepareStage() {
    Show({}, Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(),
                                                   "str_stage_allclear"));
}

void PopupToastmessage::Open(std::string desc) {
    GameRoot* root = GameRoot::GetInstance();
    // Without a running game the message is dropped, not kept for later.
    if (!root) return;
    // The text moves into the load action, which then owns it and does not depend on the caller's
    // string.
    root->UISystem().OpenUI<PopupToastmessage>(
        [desc = std::move(desc)](PopupToastmessage* toast) { toast->Show({}, desc); });
}

void PopupToastmessage::ShowSavingChange(const UserDataSystem& data, bool works) {
    const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
    Open(works ? data.SavingResumedText(localize) : data.SavingStoppedText(localize));
}

void PopupToastmessage::CustomSortingOrder() {
    UIBase::CustomSortingOrder();
    // Set after the base has run, so the fixed order replaces whatever the base gave the canvas.
    if (eng::ui::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(kSortingOrder);
}

void PopupToastmessage::OnHideAfter() {
    UIBase::OnHideAfter();
    // A hide that did not go through Hide still has the screen system's bookkeeping to run.
    OnUIHide.Fire();
}

void PopupToastmessage::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("title", title);
    fields.Field("desc", desc);
}
