#pragma once
// BoostSystem: the sale boost that a rewarded ad grants, owned by the game root. The boost timer comes
// with the timed-features work; the root calls Create at start-up and UpdateOneSecond from its one-second
// tick (second of the three), and both do nothing yet, so the boost stays off.
#include "engine/rx/Property.h"

class BoostSystem {
  public:
    BoostSystem() = default;
    BoostSystem(const BoostSystem&) = delete;
    BoostSystem& operator=(const BoostSystem&) = delete;

    // True while a boost runs: every sale value is doubled.
    eng::rx::Property<bool> IsBoostOnProperty{false};

    void Create() {}
    void UpdateOneSecond() {}
};
