#pragma once
// CounterCasher: a hired checkout worker. Switched on, it walks to the stage's post behind the counter
// (CounterCasherTr) a second later and stands there; the counter serves by itself and has the worker
// play the serving animation while it works. Its template sets CasherType 1 (CounterCasher).
#include "Game/World/OtterBase.h"

class CounterCasher : public OtterBase {
  public:
    static constexpr float kWalkSpeed = 4.f;       // world units per second
    static constexpr float kStartWorkDelay = 1.f;  // seconds after Init

    // Set-up each time the worker is switched on (placed at the world origin and activated first).
    void Init() override;
    // Walks to the stage's post.
    void StartWork();
    // The serving animation while the counter serves (true), standing idle again (false). A worker still
    // on its way to the post keeps walking.
    void CalcFish(bool iscalc);
};
