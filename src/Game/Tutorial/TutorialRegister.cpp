/*
 * Ties one entry of the runner's register table to this component's life. Waking and enabling both
 * go through Register, which is fine to repeat because AddRegister keeps a live holder, and
 * OnDestroy gives the entry back.
 */
#include "Game/Tutorial/TutorialRegister.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/assets/Fields.h"

void TutorialRegister::Awake() {
    if (!Target) Target = &GetSceneObject();
    Register();
}

void TutorialRegister::OnEnable() {
    Register();
}

void TutorialRegister::Register() {
    if (index == TutorialIdent::None) return;
    if (GameRoot* root = GameRoot::GetInstance()) root->TutorialSystem().AddRegister(index, this);
}

void TutorialRegister::OnDestroy() {
    if (index == TutorialIdent::None) return;
    if (GameRoot* root = GameRoot::GetInstance()) root->TutorialSystem().RemoveRegister(index, this);
}

void TutorialRegister::Serialize(eng::Fields& fields) {
    fields.Field("index", index, kTutorialIdentNames);
    fields.Field("Target", Target);
}
