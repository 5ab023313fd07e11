#pragma once
// TutorialEntitySetReward: a step that only shows and hides its activeList; it completes at once.
#include "Game/Tutorial/TutorialEntity.h"

class TutorialEntitySetReward : public TutorialEntity {
  public:
    void StartEntity() override;
};
