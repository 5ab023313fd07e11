#include "Game/Effect/Effect.h"

#include "Game/Effect/EffectSystem.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

void Effect::Play(eng::Vec3 worldPos, eng::SceneObject* followTrans) {
    GetTransform().SetPosition(worldPos);
    for (auto& particle : particles) {
        if (!particle) continue;
        particle->Clear();
        particle->Play();
    }
    FollowTrans = followTrans;
    following_ = followTrans != nullptr;
    // A play starts a fresh lifetime, also after a direct return in mid-count.
    deltaTime = 0.f;
}

void Effect::Play() {
    for (auto& particle : particles)
        if (particle) particle->Play();
}

void Effect::Stop() {
    for (auto& particle : particles)
        if (particle) particle->Stop();
}

void Effect::SetAutoRemove(bool value, float time) {
    autoRemove = value;
    targetTime = time;
}

void Effect::OnForceCollect() {
    if (auto owner = owner_.lock()) (*owner)->ReturnMultiEffect(this);
}

void Effect::FollowStep() {
    if (FollowTrans) {
        GetTransform().SetPosition(FollowTrans->GetTransform().Position());
    } else if (following_) {
        following_ = false;
        OnForceCollect();
    }
}

void Effect::Update() {
    FollowStep();
    if (!GetSceneObject().ActiveSelf()) return;  // just returned
    if (!autoRemove) return;
    // The test comes before the addition: the effect goes back on the first frame that begins with at
    // least targetTime counted.
    if (deltaTime >= targetTime) {
        OnForceCollect();
        deltaTime = 0.f;
    } else {
        deltaTime += eng::Time::DeltaTime();
    }
}

void Effect::Serialize(eng::Fields& fields) {
    fields.Field("particles", particles);
    fields.Field("autoRemove", autoRemove);
    fields.Field("targetTime", targetTime);
}
