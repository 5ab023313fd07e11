#pragma once
// Whole seconds of play since the app started (not saved), and the one-second count-down streams
// some effects use.
#include <cstdint>

#include "Game/Shell/CountDownObservable.h"
#include "engine/rx/Property.h"

class PlayTimeSystem {
  public:
    // Seconds of play counted so far; 0 at start, never reset.
    eng::rx::Property<int32_t> RemainTimeProperty{0};

    // Once per frame while the game is loaded. A frame that completes a second spends itself on the
    // count and adds no time, so the count runs one frame per second behind real time.
    void Update();

    // countTime in seconds: emits countTime, countTime - 1, ... each whole second after subscribing,
    // and completes instead of emitting a value that is not above 0 (countTime 0: completes at once).
    static CountDownObservable CreateCountDownObservable(float countTime) {
        return CountDownObservable(countTime);
    }

  private:
    float deltaTime = 0.f;  // seconds accumulated toward the next count
};
