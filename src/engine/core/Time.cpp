/*
 * The accessors read and write one shared state object, built on first use.
 */
#include "engine/core/Time.h"

namespace eng {

Time::State& Time::S() {
    static State s;
    return s;
}

float Time::DeltaTime() {
    // Code inside a fixed step gets the constant 0.02 instead of the frame's delta, so it needs no
    // separate call.
    return S().inFixedStep ? FixedDeltaTime() : S().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    S().timeScale = scale < 0 ? 0 : scale;
}
double Time::TimeSinceStart() {
    return S().time;
}
double Time::UnscaledTimeSinceStart() {
    return S().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return S().realtime;
}
uint64_t Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixedStep;
}

}  // namespace eng
