#pragma once
// TextEffectMax: the "MAX" label over an otter whose load is full. It stands on its target every frame
// and never returns itself; the otter shows and hides it.
#include "Game/Effect/Effect.h"
#include "Game/Effect/EffectPathAttribute.h"
#include "engine/ui/Text.h"

class TextEffectMax : public Effect {
  public:
    static constexpr EffectPathAttribute EffectPath{"Effect/TextEffectMax", false, true};

    // ---- template fields ----
    eng::Ref<eng::ui::Text> MaxText;
    // ---- state ----
    eng::Ref<eng::SceneObject> TargetTr;

    void Init(eng::SceneObject* Tr);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;

  private:
    // When the otter it stood on is destroyed (a stage change), the label goes back to its pool for the
    // next stage's otters instead of hanging where the otter was.
    bool hadTarget_ = false;
};
