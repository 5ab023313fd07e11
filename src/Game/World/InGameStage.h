#pragma once
// InGameStage: the root component of one loaded stage (the template "InGame1_{stage index}"). The game
// shell calls Init once the template has arrived. The pools, facilities and the service operations of the
// stage come with the stage-world work.
#include "engine/core/Component.h"

class InGameStage : public eng::Component {
  public:
    // Set-up after the template has loaded; once per stage load, called by the mode.
    void Init() {}
};
