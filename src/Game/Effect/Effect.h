#pragma once
// Effect: the base of every pooled effect. Play puts it at a world position and restarts its particle
// systems; while active it may stand on an object and, with autoRemove, go back to its pool after
// targetTime seconds. Instances come from EffectSystem::MultiPlay and go back through
// EffectSystem::ReturnMultiEffect.
#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "engine/gfx/ParticleSystem.h"

class EffectSystem;

class Effect : public eng::Component {
  public:
    // ---- template fields ----
    std::vector<eng::Ref<eng::gfx::ParticleSystem>> particles;  // played together
    bool autoRemove = false;
    float targetTime = 1.f;  // seconds, the lifetime when autoRemove is set

    // ---- state ----
    eng::Ref<eng::SceneObject> FollowTrans;  // when set, the effect stands on this object every frame
    float deltaTime = 0.f;                   // seconds counted toward targetTime

    virtual void Play(eng::Vec3 worldPos, eng::SceneObject* followTrans);
    virtual void Play();
    virtual void Stop();

    void SetAutoRemove(bool value, float time);
    // Goes back to the pool of the system that made it (nothing when that system is gone).
    void OnForceCollect();

    // Set by the effect system when it makes the instance; a weak handle, since effects may outlive it.
    void SetOwner(std::weak_ptr<EffectSystem*> owner) { owner_ = std::move(owner); }

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;
    // The follow step alone, for subclasses with their own step.
    void FollowStep();

  private:
    std::weak_ptr<EffectSystem*> owner_;
    // A follow target was given: when it is destroyed (a stage change), the effect goes back to its pool
    // instead of standing for ever where the object was.
    bool following_ = false;
};
