/*
 * Shows a spoken line at once and hands the pose to the game root's timer. Without a root the text
 * still changes, but no pose is played.
 */
#include "Game/UI/Popup/PopupConversation.h"

#include "Game/Shell/GameRoot.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

void PopupConversation::Set(std::string_view text, OtterType type) {
    if (eng::ui::Text* line = ConversationText.Get()) line->SetText(text);
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // The timer can outlast the popup, so the callback holds a Ref and does nothing once the popup
    // is gone.
    const eng::Ref<PopupConversation> self(this);
    root->WaitTimeAndCallback(kPoseDelay, [self, type] {
        if (PopupConversation* popup = self.Get()) popup->PlayOtterAnimation(type);
    });
}

void PopupConversation::PlayOtterAnimation(OtterType type) {
    eng::anim::Animator* otter = OtterAnim.Get();
    if (!otter) return;
    for (const auto& pose : OtterTypeNames)
        if (pose.value == type) otter->Play(pose.name, 0, 0.f);
}

void PopupConversation::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("ConversationText", ConversationText);
    fields.Field("OtterAnim", OtterAnim);
}
