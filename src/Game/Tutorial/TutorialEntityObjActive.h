#pragma once
// TutorialEntityObjActive: shows or hides an object (the template's target, or the register of `id`) and
// completes at once. With id NextStageBtn the HUD's next-stage and boost buttons are shown as well,
// whatever `active` says. A register that is missing is logged and the step completes all the same, so
// the map never waits for an object that will not come.
#include "Game/Tutorial/TutorialEntity.h"
#include "Game/Tutorial/TutorialIdent.h"

class TutorialEntityObjActive : public TutorialEntity {
  public:
    TutorialIdent id = TutorialIdent::None;
    bool active = true;
    eng::Ref<eng::SceneObject> target;

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;
};
