#pragma once
// A state machine for the Animator, as a settings asset:
//     {"type": "AnimatorController",
//      "clips": [{"name": "show", "length": 0.3, "tracks": [...]}, ...],      (AnimationClip.h)
//      "layers": [{"name": "Base", "defaultState": "Init",
//        "states": [
//          {"name": "Init", "next": "Show", "behaviours": ["UIBaseStateMachine"]},
//          {"name": "Show", "clip": "show", "next": "Idle", "behaviours": ["UIBaseStateMachine"]},
//          {"name": "Idle", "clip": "idle", "speed": 1},
//          {"name": "Hide", "clip": "hide"}],
//        "transitions": [{"from": "*", "to": "Pressed", "trigger": "Pressed"}]}]}
// A state plays its clip (none: a state of length 0) at `speed`; at the clip's end it moves on to `next`
// (the remaining time carries over, so several short states can pass in one frame), else a looping
// clip wraps and a non-looping one holds its last pose. Transitions fire when their trigger is set
// (Animator::SetTrigger) and the layer is in `from` ("*": any state); any-state transitions are tried
// first, then in file order. `behaviours` are registered state behaviours (StateMachineBehaviour.h) that get
// that state's enter and exit notices. Later layers write over earlier ones.
//
// Every name is checked at load: an unknown clip, state or behaviour is refused with one line naming the
// file and the entry.
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationClip.h"
#include "engine/assets/SettingsAsset.h"

namespace eng::anim {

struct AnimatorStateDef {
    std::string name;
    std::string clip;  // empty: no clip
    float speed = 1.f;
    std::string next;  // empty: stay
    std::vector<std::string> behaviours;
    void Serialize(Fields& f);

    int clipIndex = -1;  // resolved at load
    int nextIndex = -1;
};

struct AnimatorTransitionDef {
    std::string from = "*";  // state name, or "*" for any state (the default)
    std::string to;
    std::string trigger;
    void Serialize(Fields& f);

    int fromIndex = -1;  // -1: any state
    int toIndex = -1;
};

struct AnimatorLayerDef {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    void Serialize(Fields& f);

    int defaultIndex = 0;
    int FindState(std::string_view state) const;
};

class AnimatorController : public SettingsAsset {
  public:
    void Serialize(Fields& f) override;

    const std::vector<AnimationClip>& Clips() const { return clips_; }
    const std::vector<AnimatorLayerDef>& Layers() const { return layers_; }
    // Seconds of a state at speed 1 (its clip's length; 0 without a clip).
    float StateLength(const AnimatorStateDef& state) const;

  private:
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorLayerDef> layers_;
};

}  // namespace eng::anim
