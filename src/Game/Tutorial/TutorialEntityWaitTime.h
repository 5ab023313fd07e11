#pragma once
// TutorialEntityWaitTime: completes waitTime seconds of game time after it started (counted on the step
// object, so it stops with the map).
#include "Game/Tutorial/TutorialEntity.h"

class TutorialEntityWaitTime : public TutorialEntity {
  public:
    float waitTime = 0.f;

    void StartEntity() override;
    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;

  private:
    float waited = 0.f;
    bool waiting = false;
};
