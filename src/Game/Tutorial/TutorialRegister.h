#pragma once
// TutorialRegister: marks a screen object that tutorial steps point at by a TutorialIdent (one line in a
// template: {"type": "TutorialRegister", "index": "NextStageBtn"}). It registers when it wakes and again
// whenever it is shown (a duplicate then takes an entry the first left free), and leaves the runner when
// it is destroyed.
#include "Game/Tutorial/TutorialIdent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TutorialRegister : public eng::Component {
  public:
    TutorialIdent index = TutorialIdent::None;
    eng::Ref<eng::SceneObject> Target;  // what the register stands for; its own object when not set

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Register();
};
