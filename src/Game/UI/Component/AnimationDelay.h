#pragma once
// AnimationDelay: plays a one-clip animation again and again with a random pause before each play (an
// icon that wiggles now and then, never in step with its neighbours). Template fields:
//     {"type": "AnimationDelay", "anim": ".#LegacyAnimation", "delayMin": 0.5, "delayMax": 3}
// The animation is stopped when the component is created, and again at its first run (an animation that
// plays by itself when enabled may wake after it); from then on a wait of a random number of seconds in
// [delayMin, delayMax] (eng::Random::Global()) precedes each play of the default clip.
// The clip's end must call CallAni_AniDone_Func (a clip event), which starts the next wait.
// Deactivation or destruction stops the wait, and nothing starts the cycle again on re-activation.
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AnimationDelay : public eng::Component {
  public:
    eng::Ref<eng::anim::LegacyAnimation> anim;
    float delayMin = 0.f;  // seconds
    float delayMax = 1.f;  // seconds

    // Called by the clip's last event: starts the next random wait.
    void CallAni_AniDone_Func();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void StartWait();
    static eng::Routine PlayAfter(eng::Ref<AnimationDelay> self, float seconds);

    eng::RoutineHandle wait;
};
