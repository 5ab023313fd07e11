#pragma once
// Applies an AnimationClip to an object tree: finds each track's target once (by path, then the colour
// or fade component on it) and writes sampled values, touching only what changed (a transform that does
// not move keeps its Version). Targets are held by Ref: a destroyed child is looked up again, a missing
// one is reported once and skipped.
#include <vector>
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng::anim {

class ClipBinding {
  public:
    // Forgets every target (the clip or the root changed).
    void Reset(const AnimationClip& clip);

    // Writes the clip's pose at `time` seconds under `root`. False when a key switched `root` itself (or
    // an ancestor) inactive: the caller must stop, its object went away under it.
    bool Apply(const AnimationClip& clip, float time, SceneObject& root);

    // Calls the methods of events with from < time <= to, in order, on `root`'s components; false when
    // one of them deactivated or destroyed `root` (the rest are skipped).
    static bool FireEvents(const AnimationClip& clip, float from, float to, SceneObject& root);

  private:
    struct Target {
        Ref<SceneObject> object;
        Ref<Component> color;  // IColorTarget or SpriteRenderer
        Ref<Component> fade;   // tween::IFadeable
        bool missingReported = false;
    };
    void Resolve(const ClipTrack& track, Target& target, SceneObject& root);

    std::vector<Target> targets_;  // one per track
};

}  // namespace eng::anim
