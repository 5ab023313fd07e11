/*
 * Sets the text and animation once in StartEntity, then polls for a release in Update.
 */
#include "Game/Tutorial/TutorialEntityConversation.h"

#include "Game/Tutorial/PointerRelease.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Text.h"

void TutorialEntityConversation::StartEntity() {
    TutorialEntity::StartEntity();
    if (eng::ui::Text* label = context.Get()) label->SetText(Localized(descKey));
    // An empty AnimKey leaves the animator in its current state.
    if (eng::anim::Animator* animator = Anim.Get(); animator && !AnimKey.empty())
        animator->Play(AnimKey, 0, 0.f);
    shown = true;
}

void TutorialEntityConversation::Update() {
    // A release in the starting frame may be the tap that ended the previous step, and would
    // otherwise close this line unread.
    if (!shown || Complete || StartedThisFrame()) return;
    if (PointerRelease::ThisFrame()) Done();
}

void TutorialEntityConversation::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("Anim", Anim);
    fields.Field("AnimKey", AnimKey);
    fields.Field("context", context);
    fields.Field("descKey", descKey);
}
