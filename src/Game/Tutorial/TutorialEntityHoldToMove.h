#pragma once
// TutorialEntityHoldToMove: asks the player to keep a finger (or the mouse button) on the stage. While
// the camera controller reports a touch in progress the hold grows by frame time x speed and shows on
// the slider; at 1 the step completes. Letting go sets it back to 0 (speed 0.5: an unbroken 2 s).
#include "Game/Tutorial/TutorialEntity.h"

class PanAndZoom;
namespace eng::ui {
class Slider;
}

class TutorialEntityHoldToMove : public TutorialEntity {
  public:
    eng::Ref<eng::ui::Slider> Slider;
    float speed = 0.5f;

    float Hold() const { return holdTime; }

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;

  private:
    void ShowHold();

    eng::Ref<PanAndZoom> camera;
    float holdTime = 0.f;
};
