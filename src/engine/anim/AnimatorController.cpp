/*
 * Loads a state machine and resolves the names in it to indexes, so that playback can reach clips
 * and states directly. Reading fills in the raw fields first, then checks clips, then each layer's
 * states, and only then the links between those states. The first fault ends the load with the
 * path of the entry, so later code may rely on the indexes without checking them.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/Fields.h"

namespace eng::anim {

// The indexes are not fields: they are worked out again from the names at each read.
void AnimatorStateDef::Serialize(Fields& f) {
    f.Field("name", name);
    f.Field("clip", clip);
    f.Field("speed", speed);
    f.Field("next", next);
    f.Field("behaviours", behaviours);
}

void AnimatorTransitionDef::Serialize(Fields& f) {
    f.Field("from", from);
    f.Field("to", to);
    f.Field("trigger", trigger);
}

void AnimatorLayerDef::Serialize(Fields& f) {
    f.Field("name", name);
    f.Field("defaultState", defaultState);
    f.Field("states", states);
    f.Field("transitions", transitions);
}

// Returns the first match or -1; the duplicate check in the controller's Serialize relies on
// getting the first.
int AnimatorLayerDef::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The state must come from this controller, as its index is used on this clip list. State speed is
// left out: a 0.6 s clip at speed 2 still counts as 0.6, though it plays in 0.3 s.
float AnimatorController::StateLength(const AnimatorStateDef& state) const {
    return state.clipIndex >= 0 ? clips_[static_cast<size_t>(state.clipIndex)].length : 0.f;
}

void AnimatorController::Serialize(Fields& f) {
    f.Field("clips", clips_);
    f.Field("layers", layers_);
    if (!f.IsReading() || f.Failed()) return;
    LoadContext& ctx = *f.Context();
    auto findClip = [this](std::string_view name) {
        for (size_t i = 0; i < clips_.size(); ++i)
            if (clips_[i].name == name) return static_cast<int>(i);
        return -1;
    };
    // A repeated name finds its earlier clip: if clips 1 and 3 share one, the lookup for 3 gives 1
    // and the load fails.
    for (size_t c = 0; c < clips_.size(); ++c)
        if (findClip(clips_[c].name) != static_cast<int>(c))
            return ctx.Fail(fmt::format("/clips/{}/name", c),
                            fmt::format("clip '{}' is written twice", clips_[c].name));
    if (layers_.empty()) return ctx.Fail("/layers", "a controller needs at least one layer");

    for (size_t l = 0; l < layers_.size(); ++l) {
        AnimatorLayerDef& layer = layers_[l];
        const std::string at = fmt::format("/layers/{}", l);
        // A layer that names no default starts at index 0, which the animator uses without a
        // check, so that state must exist.
        if (layer.states.empty()) return ctx.Fail(at + "/states", "a layer needs at least one state");
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorStateDef& state = layer.states[s];
            const std::string sat = fmt::format("{}/states/{}", at, s);
            if (state.name.empty()) return ctx.Fail(sat + "/name", "a state needs a name");
            if (layer.FindState(state.name) != static_cast<int>(s))
                return ctx.Fail(sat + "/name", fmt::format("state '{}' is written twice", state.name));
            // The condition also stores the index. An empty name skips it and leaves -1, meaning
            // no clip.
            if (!state.clip.empty() && (state.clipIndex = findClip(state.clip)) < 0)
                return ctx.Fail(sat + "/clip",
                                fmt::format("state '{}' plays clip '{}', which is not in 'clips'", state.name,
                                            state.clip));
            // Zero is allowed and freezes the state's time; with a clip longer than 0 it then
            // never reaches `next` by itself.
            if (state.speed < 0.f) return ctx.Fail(sat + "/speed", "speed must not be negative");
            // Checked here because the animator silently skips a name for which Create returns
            // nothing.
            for (size_t b = 0; b < state.behaviours.size(); ++b)
                if (!StateBehaviourRegistry::Contains(state.behaviours[b]))
                    return ctx.Fail(fmt::format("{}/behaviours/{}", sat, b),
                                    fmt::format("unknown state behaviour '{}'", state.behaviours[b]));
        }
        // Runs after the loop above, when names are known to be unique and each link has one
        // target. Circles of clipless states are accepted here; the animator's pass limit stops
        // them.
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorStateDef& state = layer.states[s];
            if (!state.next.empty() && (state.nextIndex = layer.FindState(state.next)) < 0)
                return ctx.Fail(fmt::format("{}/states/{}/next", at, s),
                                fmt::format("state '{}' goes on to '{}', which is not a state of this layer",
                                            state.name, state.next));
        }
        if (!layer.defaultState.empty() && (layer.defaultIndex = layer.FindState(layer.defaultState)) < 0)
            return ctx.Fail(at + "/defaultState",
                            fmt::format("no state '{}' in this layer", layer.defaultState));
        for (size_t t = 0; t < layer.transitions.size(); ++t) {
            AnimatorTransitionDef& tr = layer.transitions[t];
            const std::string tat = fmt::format("{}/transitions/{}", at, t);
            if (tr.trigger.empty()) return ctx.Fail(tat + "/trigger", "a transition needs a trigger");
            // "*" keeps -1, which the animator reads as any state. An unknown name also yields -1,
            // so without this failure it would fire from everywhere.
            if (tr.from != "*" && (tr.fromIndex = layer.FindState(tr.from)) < 0)
                return ctx.Fail(tat + "/from", fmt::format("no state '{}' in this layer", tr.from));
            // ConsumeTrigger returns this index and uses -1 for "no transition", so it has to be a
            // real state. An empty `to` fails as well, since no state has an empty name.
            if ((tr.toIndex = layer.FindState(tr.to)) < 0)
                return ctx.Fail(tat + "/to", fmt::format("no state '{}' in this layer", tr.to));
        }
    }
}

}  // namespace eng::anim
