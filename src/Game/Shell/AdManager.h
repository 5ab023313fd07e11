#pragma once
// AdManager: the advertising wrapper on the game root. Only the message the stage flow sends is here yet:
// ad operations pause while a next stage loads and resume a second after. Loading and showing rewarded
// and interstitial ads come with the advertising work.
#include "engine/core/Component.h"

class AdManager : public eng::Component {
  public:
    // Pauses (true) or resumes (false) the ad operations.
    void PauseAdOperations(bool pause) { adOperationsPaused = pause; }
    bool AdOperationsPaused() const { return adOperationsPaused; }

  private:
    bool adOperationsPaused = false;
};
