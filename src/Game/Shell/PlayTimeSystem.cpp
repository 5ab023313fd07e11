/*
 * Banks frame time until it reaches one second, then trades that second for one count.
 */
#include "Game/Shell/PlayTimeSystem.h"

#include "engine/core/Int32.h"
#include "engine/core/Time.h"

void PlayTimeSystem::Update() {
    if (deltaTime < 1.f) {
        deltaTime += eng::Time::DeltaTime();
        return;
    }
    deltaTime -= 1.f;
    RemainTimeProperty.SetValue(eng::Int32::SatAdd(RemainTimeProperty.Value(), 1));
}
