#pragma once
// FishComponent: the one item object of the world. A caught fish and a cooked dish are the same object
// with a different kind; items come from the stage's item pool, ride on holders (an otter's load, a
// bucket, a rack, a cooking station) and go back to the pool through ClearObj.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::gfx {
class SpriteRenderer;
}
namespace eng::anim {
class Animator;
}

class FishComponent : public eng::Component {
  public:
    enum class State : int32_t { None = 0, Bucket = 1, Rack = 2, Cook = 3 };

    // ---- template fields ----
    eng::Ref<eng::gfx::SpriteRenderer> FishIcon;  // shows the kind's icon
    eng::Ref<eng::anim::Animator> Anim;           // a live fish's wiggle

    // ---- run time ----
    std::function<void(bool)> OnEnd;  // invoked once with true by ClearObj, then cleared
    int32_t FishIdx = 0;              // the kind (Config::FoodType)
    State CurState = State::None;
    eng::Ref<eng::SceneObject> Target;  // the holder the item follows
    bool IsTracking = false;            // landed on its holder
    float TargetYPos = 0.f;             // height above the holder
    int32_t LivingType = 0;             // 0: never wiggles

    // Prepares the item for a new use: motion stopped, no holder, kind and icon of `fishidx`.
    void Set(int32_t fishidx, State startstate);
    // Jumps onto the holder `tr` (height 3, `time` seconds, in-out quadratic) and rides on it at `ypos`
    // above; on landing the holder becomes the parent and `fishaction` runs. Time 0 lands at once.
    void FishInBucketAction(eng::SceneObject* tr, std::function<void(FishComponent*)> fishaction, float time,
                            float ypos);
    // The wiggle runs while `isactive` and the kind is a living one.
    void LivingFishAnim(bool isactive);
    // Ends the current use: motion stopped, no holder, OnEnd(true) once (a pooled item returns to its
    // pool), then OnEnd cleared.
    void ClearObj();
    int32_t GetFishIdx() const { return FishIdx; }

    void Serialize(eng::Fields& fields) override;

  protected:
    void LateUpdate() override;

  private:
    // What runs on landing. Kept here rather than in the landing callback, which then holds only a
    // Ref and fits std::function's inline storage: a jump allocates nothing.
    std::function<void(FishComponent*)> landAction_;
    void Land();
};
