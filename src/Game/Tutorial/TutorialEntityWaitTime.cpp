#include "Game/Tutorial/TutorialEntityWaitTime.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

void TutorialEntityWaitTime::StartEntity() {
    TutorialEntity::StartEntity();
    waited = 0.f;
    waiting = true;
}

void TutorialEntityWaitTime::Update() {
    // The frame it starts in counts nothing: the wait begins with the next frame's time.
    if (!waiting || Complete || StartedThisFrame()) return;
    waited += eng::Time::DeltaTime();
    if (waited < waitTime) return;
    waiting = false;
    Done();
}

void TutorialEntityWaitTime::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
    fields.Field("waitTime", waitTime);
}
