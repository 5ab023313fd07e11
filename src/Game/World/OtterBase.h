#pragma once
// OtterBase: the base component of every otter (the player's and the workers). Only what the game shell
// calls is here yet: the set-up at stage load and the three other virtual operations, in their order.
// The state, load, walking and animation come with the stage-world work.
#include "engine/core/Component.h"

class FishComponent;

class OtterBase : public eng::Component {
  public:
    // Virtual operations, in slot order.
    // Set-up for a new use: the player at each stage load, a worker when hired.
    virtual void Init() {}
    // Recomputes the joystick speed.
    virtual void SetPlayerSpeed() {}

  protected:
    // The per-frame step; the base step has no effect on the rules.
    void Update() override {}

  public:
    // Takes one item into the load.
    virtual void AddFish(FishComponent* /*fish*/) {}
};
