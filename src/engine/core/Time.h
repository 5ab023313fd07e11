#pragma once
// Frame time as the game reads it. Set by Engine::Tick; read anywhere on the frame-loop thread.
#include <cstdint>

namespace eng {

class Time {
  public:
    // Scaled seconds of this frame (capped at MaximumDeltaTime; FixedDeltaTime inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return 0.02f; }  // seconds per fixed step
    static float MaximumDeltaTime() { return 0.333f; }
    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 pauses scaled time; usually 1
    // Scaled seconds since start (double to stay precise over long sessions).
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    // Real seconds since start (virtual clock: the sum of unscaled frame deltas).
    static double RealtimeSinceStartup();
    static uint64_t FrameCount();
    static bool InFixedStep();

  private:
    friend class Engine;
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0, realtime = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& S();
};

}  // namespace eng
