/*
 * Flies the coin on one tween at a time: Init first kills any running tween, even for a null
 * target, which then starts nothing and drops endaction.
 */
#include "Game/Effect/MoneyEffect.h"

#include "engine/tween/Tweens.h"

void MoneyEffect::Init(eng::SceneObject* target, std::function<void()> endaction) {
    eng::tween::KillAll(GetSceneObject());
    if (!target) return;
    eng::tween::Move(GetSceneObject(), target->GetTransform().Position(), kFlightSeconds)
        .SetEase(eng::tween::Ease::Linear)
        .OnComplete(std::move(endaction));
}

void MoneyEffect::OnDisable() {
    eng::tween::KillAll(GetSceneObject());
}
