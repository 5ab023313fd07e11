/*
 * Keeps the label on its target; once a target given to Init is gone, Update clears hadTarget_
 * before collecting, so the collection is asked for once and not every frame.
 */
#include "Game/Effect/TextEffectMax.h"

#include "engine/assets/Fields.h"

void TextEffectMax::Init(eng::SceneObject* Tr) {
    TargetTr = Tr;
    hadTarget_ = Tr != nullptr;
    if (MaxText) MaxText->SetText("MAX");
}

void TextEffectMax::Update() {
    if (TargetTr) {
        GetTransform().SetPosition(TargetTr->GetTransform().Position());
    } else if (hadTarget_) {
        hadTarget_ = false;
        OnForceCollect();
    }
}

void TextEffectMax::Serialize(eng::Fields& fields) {
    Effect::Serialize(fields);
    fields.Field("MaxText", MaxText);
}
