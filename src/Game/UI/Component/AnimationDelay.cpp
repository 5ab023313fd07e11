/*
 * Keeps a cycle going between a timed wait and a clip: StartWait draws the pause, PlayAfter plays
 * the clip, and the clip's end event leads back to StartWait.
 */
#include "Game/UI/Component/AnimationDelay.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"

void AnimationDelay::Serialize(eng::Fields& fields) {
    fields.Field("anim", anim);
    fields.Field("delayMin", delayMin);
    fields.Field("delayMax", delayMax);
}

void AnimationDelay::Awake() {
    if (anim) anim->Stop();
}

void AnimationDelay::Start() {
    if (anim) anim->Stop();
    StartWait();
}

void AnimationDelay::CallAni_AniDone_Func() {
    StartWait();
}

void AnimationDelay::StartWait() {
    // At most one wait is pending; without this, a repeated end event would queue two plays.
    StopRoutine(wait);
    wait = StartRoutine(
        PlayAfter(eng::Ref<AnimationDelay>(this), eng::Random::Global().Range(delayMin, delayMax)));
}

eng::Routine AnimationDelay::PlayAfter(eng::Ref<AnimationDelay> self, float seconds) {
    // The component may be destroyed during the wait, so it is looked up again through the ref.
    co_await eng::Seconds(seconds);
    if (AnimationDelay* live = self.Get(); live && live->anim) live->anim->Play();
}
