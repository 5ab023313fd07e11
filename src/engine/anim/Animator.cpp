/*
 * Plays a state machine on an object by stepping each layer in turn and writing clip poses. Play
 * and SetTrigger only record what is wanted; Step later hands each layer to RunLayer, which
 * switches states, spends the frame's time, fires clip events and writes the pose. State notices
 * run foreign code that may disable, destroy or re-point this animator in the middle of a step.
 * The step's functions therefore return false to say "stop", and their callers must return at once
 * without touching layer data again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng::anim {

namespace {
// More state changes than this in one frame and one layer is a loop of empty states.
constexpr int kMaxPassesPerFrame = 64;
// A long frame never fires a looping clip's events more often than this.
constexpr int kMaxLoopsPerFrame = 4;

// StateBehaviours returns a reference, so its out-of-range answers need an empty list that
// outlives the call.
const std::vector<std::unique_ptr<StateMachineBehaviour>> kNoBehaviours;
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Serialize(Fields& f) {
    f.Field("controller", address_);
    f.Field("speed", speed_);
    f.Field("unscaledTime", unscaledTime_);
    // Sends the loaded value through the setter's clamp, so a speed of -2 in the data becomes 0
    // and the animator stands still.
    if (f.IsReading()) SetSpeed(speed_);
}

// A controller set in code before this point wins, and the address is then not loaded. Polling
// straight away lets a request that is already done take effect without waiting for Update.
void Animator::Awake() {
    if (!address_.empty() && !controller_) {
        request_ = Assets::Load<AnimatorController>(address_);
        PollController();
    }
}

// Hands over a finished request once. The request is dropped even when it yields no controller, so
// a failed load is not tried again here.
void Animator::PollController() {
    if (!request_ || !request_->IsDone()) return;
    auto loaded = request_->Shared();
    request_.reset();
    if (loaded) SetController(std::move(loaded));
}

// Rebuilds everything that depends on the controller; null leaves the animator idle. Raising
// epoch_ first tells a step already running, perhaps the caller of this method, to stop.
// Behaviours from AddBehaviour are kept, while triggers set so far are lost.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    ++epoch_;
    // A behaviour may be the one calling us: keep the old ones alive until the next step.
    for (auto& layer : stateBehaviours_)
        for (auto& state : layer)
            for (auto& b : state) retired_.push_back(std::move(b));
    stateBehaviours_.clear();
    controller_ = std::move(controller);
    layers_.clear();
    bindings_.clear();
    triggerNames_.clear();
    if (!controller_) return;

    const auto& layers = controller_->Layers();
    layers_.resize(layers.size());
    // Bindings are indexed by clip, not by state, so states that play the same clip share one.
    bindings_.resize(controller_->Clips().size());
    for (size_t c = 0; c < bindings_.size(); ++c) bindings_[c].Reset(controller_->Clips()[c]);
    stateBehaviours_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        stateBehaviours_[l].resize(layers[l].states.size());
        for (size_t s = 0; s < layers[l].states.size(); ++s)
            for (const std::string& name : layers[l].states[s].behaviours)
                if (auto b = StateBehaviourRegistry::Create(name))
                    stateBehaviours_[l][s].push_back(std::move(b));
        // Stores each trigger name once, at the index its flag has in triggers_. Transitions on
        // Open, Close and Open give two names and two flags.
        for (const AnimatorTransitionDef& t : layers[l].transitions)
            if (std::find(triggerNames_.begin(), triggerNames_.end(), t.trigger) == triggerNames_.end())
                triggerNames_.push_back(t.trigger);
    }
    triggers_.assign(triggerNames_.size(), 0);
    ResetLayers();
    // Must come after ResetLayers, which would replace the request with the default state.
    // Emptying waitingState_ keeps a later controller change from playing it again.
    if (!waitingState_.empty()) {
        std::string state = std::move(waitingState_);
        waitingState_.clear();
        Play(state, waitingLayer_, waitingTime_);
    }
}

// Queues each layer's default state and forgets the current one. Since current falls back to -1,
// the next Switch sends no exit notice for the state dropped here.
void Animator::ResetLayers() {
    if (!controller_) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        run = LayerRun{};
        run.hasPending = true;
        run.pending = {controller_->Layers()[l].defaultIndex, 0.f};
    }
    std::fill(triggers_.begin(), triggers_.end(), 0);
    for (size_t c = 0; c < bindings_.size(); ++c) bindings_[c].Reset(controller_->Clips()[c]);
}

void Animator::OnEnable() {
    ++epoch_;
}

void Animator::OnDisable() {
    ++epoch_;
    // The next enable starts from the default states (unless Play comes first).
    ResetLayers();
}

void Animator::Update() {
    // Polled before stepping, so a controller that has just arrived already plays this frame.
    PollController();
    Step(unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::LateUpdate() {
    PollController();
    // One pending layer is enough, because Step runs them all. Zero seconds keeps this frame's
    // time from being counted twice. The return matters too: callbacks inside Step may clear
    // layers_, which this loop is walking.
    for (const LayerRun& run : layers_) {
        if (run.hasPending) {
            Step(0.f);
            return;
        }
    }
}

// ---- requests ----

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Only the latest early request is kept. The name is copied because the caller's text may be
    // gone when the controller arrives.
    if (!controller_) {
        waitingState_ = std::string(state);
        waitingLayer_ = layer;
        waitingTime_ = normalizedTime;
        return;
    }
    const auto& layers = controller_->Layers();
    int found = -1;
    size_t l = 0;
    if (layer < 0) {
        // The loop adds one to l after a match, so a hit in layer 0 ends with l at 1 and is
        // stepped back to 0. Without a match l means nothing, and the check on found returns
        // before it is used.
        for (l = 0; l < layers.size() && found < 0; ++l) found = layers[l].FindState(state);
        --l;
    } else if (static_cast<size_t>(layer) < layers.size()) {
        l = static_cast<size_t>(layer);
        found = layers[l].FindState(state);
    }
    if (found < 0) {
        Log::Warningf("animator on '{}': no state '{}' (layer {})", GetSceneObject().Name(), state, layer);
        return;
    }
    // A second Play on the same layer before the next step replaces the first. When an enter
    // notice calls this for its own layer, RunLayer picks it up in its next pass, still in this
    // frame.
    layers_[l].hasPending = true;
    layers_[l].pending = {found, normalizedTime};
}

// Flags belong to the animator, not to a layer, so the first layer with a fitting transition uses
// the trigger up. Without a controller there are no names, and the call is lost rather than kept
// as Play's is.
void Animator::SetTrigger(std::string_view name) {
    for (size_t i = 0; i < triggerNames_.size(); ++i)
        if (triggerNames_[i] == name) triggers_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    for (size_t i = 0; i < triggerNames_.size(); ++i)
        if (triggerNames_[i] == name) triggers_[i] = 0;
}

void Animator::AddBehaviour(std::unique_ptr<StateMachineBehaviour> behaviour) {
    if (behaviour) behaviours_.push_back(std::move(behaviour));
}

const std::vector<std::unique_ptr<StateMachineBehaviour>>& Animator::StateBehaviours(int layer,
                                                                                     int state) const {
    if (layer < 0 || static_cast<size_t>(layer) >= stateBehaviours_.size()) return kNoBehaviours;
    const auto& states = stateBehaviours_[static_cast<size_t>(layer)];
    if (state < 0 || static_cast<size_t>(state) >= states.size()) return kNoBehaviours;
    return states[static_cast<size_t>(state)];
}

// ---- queries ----

bool Animator::HasState(std::string_view state, int layer) const {
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= controller_->Layers().size()) return false;
    return controller_->Layers()[static_cast<size_t>(layer)].FindState(state) >= 0;
}

// The view points into the controller's own state name, so it must not be held beyond that
// controller's life.
std::string_view Animator::CurrentState(int layer) const {
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
    const int current = layers_[static_cast<size_t>(layer)].current;
    if (current < 0) return {};
    return controller_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(current)].name;
}

// Needs a controller and valid indexes; callers check both beforehand.
float Animator::StateLength(size_t layer, int state) const {
    return controller_->StateLength(controller_->Layers()[layer].states[static_cast<size_t>(state)]);
}

float Animator::NormalizedTime(int layer) const {
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.f;
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.current < 0) return 0.f;
    const float length = StateLength(static_cast<size_t>(layer), run.current);
    // Not wrapped for loops: 0.75 s into a looping clip of 0.3 s gives 2.5.
    return length > 0.f ? run.time / length : 1.f;
}

// ---- the step ----

bool Animator::StillHere(uint32_t epoch) const {
    // The counter catches what the flags miss: after a callback disables and re-enables the
    // animator it is active again, yet its layers were reset and the old step must not go on.
    return epoch_ == epoch && !IsDestroying() && IsActiveAndEnabled();
}

void Animator::Step(float dt) {
    if (!controller_ || !IsActiveAndEnabled()) return;
    retired_.clear();
    // A callback may replace the controller while it still reads a state name of the old one.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // Taken once for all layers, so a change made by a callback in layer 0 also keeps the later
    // layers from running.
    const uint32_t epoch = epoch_;
    for (size_t l = 0; l < layers_.size(); ++l)
        if (!RunLayer(l, dt * speed_, epoch)) return;
}

// Returns the target state of the first transition that applies and clears its flag, or -1. A
// trigger with no fitting transition stays set. An any-state transition may lead to the current
// state, which then exits and enters again.
int Animator::ConsumeTrigger(size_t layer) {
    const AnimatorLayerDef& def = controller_->Layers()[layer];
    const int current = layers_[layer].current;
    for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
        for (const AnimatorTransitionDef& t : def.transitions) {
            // Pass 0 lets through only transitions with a negative fromIndex, pass 1 only the
            // others.
            if ((pass == 0) != (t.fromIndex < 0)) continue;
            if (t.fromIndex >= 0 && t.fromIndex != current) continue;
            auto name = std::find(triggerNames_.begin(), triggerNames_.end(), t.trigger);
            // No check for a missing name is needed: SetController collected the trigger of every
            // transition.
            const size_t index = static_cast<size_t>(name - triggerNames_.begin());
            if (!triggers_[index]) continue;
            triggers_[index] = 0;
            return t.toIndex;
        }
    }
    return -1;
}

bool Animator::Notify(size_t layer, int state, bool enter, uint32_t epoch) {
    const std::string_view name = controller_->Layers()[layer].states[static_cast<size_t>(state)].name;
    const int layerIndex = static_cast<int>(layer);
    // Indexes, not iterators: callbacks may add behaviours.
    auto& own = stateBehaviours_[layer][static_cast<size_t>(state)];
    for (size_t i = 0; i < own.size(); ++i) {
        // The raw pointer stays good if the list grows during the call, since growth moves the
        // owning pointers and not the behaviours.
        StateMachineBehaviour* b = own[i].get();
        if (enter)
            b->OnStateEnter(*this, name, layerIndex);
        else
            b->OnStateExit(*this, name, layerIndex);
        // Must run before the loop reads `own` again, because SetController clears the list it
        // refers to.
        if (!StillHere(epoch)) return false;
    }
    // The size is read again each round, so a behaviour added during this notice hears it as well.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        StateMachineBehaviour* b = behaviours_[i].get();
        if (enter)
            b->OnStateEnter(*this, name, layerIndex);
        else
            b->OnStateExit(*this, name, layerIndex);
        if (!StillHere(epoch)) return false;
    }
    return true;
}

// The exit notice goes out while current is still the old state and the enter notice once it is
// the new one, so CurrentState agrees with the notice being handled. After a failed exit notice
// `run` may be dangling, hence the return before it is written.
bool Animator::Switch(size_t layer, int state, float time, uint32_t epoch) {
    LayerRun& run = layers_[layer];
    if (run.current >= 0 && !Notify(layer, run.current, false, epoch)) return false;
    run.current = state;
    run.time = time;
    run.fresh = true;
    return Notify(layer, state, true, epoch);
}

// Turns state time into clip time: at 0.75 s, a clip of 0.3 s is sampled at 0.15 if it loops and
// at 0.3 if not. A state without a clip writes nothing, so the object keeps its earlier pose.
bool Animator::ApplyPose(size_t layer, float time) {
    const LayerRun& run = layers_[layer];
    const AnimatorStateDef& state = controller_->Layers()[layer].states[static_cast<size_t>(run.current)];
    if (state.clipIndex < 0) return true;
    const AnimationClip& clip = controller_->Clips()[static_cast<size_t>(state.clipIndex)];
    float at = time;
    if (clip.length <= 0.f)
        at = 0.f;
    else if (clip.loop)
        at = std::fmod(time, clip.length);
    else
        at = std::min(time, clip.length);
    return bindings_[static_cast<size_t>(state.clipIndex)].Apply(clip, at, GetSceneObject());
}

// Moves the current state on by `clipSeconds` and fires the clip events passed on the way.
bool Animator::AdvanceState(size_t layer, float clipSeconds) {
    LayerRun& run = layers_[layer];
    const AnimatorStateDef& state = controller_->Layers()[layer].states[static_cast<size_t>(run.current)];
    // A state just entered also fires the events at its starting time (not those before it).
    const float from = run.fresh ? std::nextafter(run.time, -1.f) : run.time;
    // Time is moved on before events fire, so a called method that asks for NormalizedTime sees
    // the end of this advance.
    run.time += clipSeconds;
    run.fresh = false;
    if (state.clipIndex < 0) return true;
    const AnimationClip& clip = controller_->Clips()[static_cast<size_t>(state.clipIndex)];
    if (clip.events.empty()) return true;
    SceneObject& root = GetSceneObject();
    // The cap keeps a held clip from repeating its last events: going from 0.4 to 0.5 on a 0.3 s
    // clip asks for 0.4 to 0.3, which holds none.
    if (!clip.loop || clip.length <= 0.f)
        return ClipBinding::FireEvents(clip, from, std::min(run.time, clip.length), root);
    // A looping clip: fire each cycle passed, from where the last frame stopped. Landing exactly on a
    // cycle's end also starts the next cycle, whose time-0 events fire now (the next frame starts past 0).
    const double cycle = std::floor(std::max(0.f, from) / clip.length);
    // Both ends are measured from the start of the cycle that `from` lies in. With length 1, going
    // from 0.9 to 2.3 gives a = 0.9 and b = 2.3; the loop fires 0.9 to 1, then a whole cycle, then
    // up to 0.3, and stops at b = -0.7.
    float a = static_cast<float>(from - cycle * clip.length);
    float b = static_cast<float>(run.time - cycle * clip.length);
    for (int loops = 0; loops < kMaxLoopsPerFrame && b >= 0.f; ++loops) {
        if (!ClipBinding::FireEvents(clip, a, std::min(b, clip.length), root)) return false;
        a = -1.f;  // later cycles start before their time-0 events
        b -= clip.length;
    }
    return true;
}

// Each pass either changes state and goes round again, or settles and leaves the loop. Pending
// requests come before triggers, and triggers before the clip's end.
bool Animator::RunLayer(size_t layer, float dt, uint32_t epoch) {
    LayerRun& run = layers_[layer];
    const AnimatorLayerDef& def = controller_->Layers()[layer];
    float remaining = dt;  // animator seconds still to spend this frame
    for (int pass = 0;; ++pass) {
        // Giving up keeps the state reached so far and still writes its pose. The warning appears
        // once in the animator's life, as loopWarned_ is not reset.
        if (pass >= kMaxPassesPerFrame) {
            if (!loopWarned_)
                Log::Warningf("animator on '{}': layer '{}' changes state endlessly; check its 'next' links",
                              GetSceneObject().Name(), def.name);
            loopWarned_ = true;
            break;
        }
        if (run.hasPending) {
            // A requested state shows the requested time this frame; it moves from the next one.
            const Request r = run.pending;
            // Cleared before Switch, so that a Play made by one of its callbacks is not wiped out.
            run.hasPending = false;
            remaining = 0.f;
            if (!Switch(layer, r.state, std::max(0.f, r.normalizedTime) * StateLength(layer, r.state), epoch))
                return false;
            continue;
        }
        if (run.current < 0) return true;
        // `remaining` is left alone, so the state entered gets the frame time not yet spent.
        if (const int to = ConsumeTrigger(layer); to >= 0) {
            if (!Switch(layer, to, 0.f, epoch)) return false;
            continue;
        }
        const AnimatorStateDef& state = def.states[static_cast<size_t>(run.current)];
        if (remaining > 0.f) {
            const float spend = remaining;
            // Zeroed before advancing, so a later pass cannot spend the same time twice.
            remaining = 0.f;
            if (!AdvanceState(layer, spend * state.speed)) return false;
        } else if (run.fresh) {
            if (!AdvanceState(layer, 0.f)) return false;  // events at time 0 of a state entered now
        }
        const float length = StateLength(layer, run.current);
        // A state without a clip has length 0 and so leaves in the frame it was entered. The
        // overflow is converted back from clip seconds: at speed 2, reaching 0.5 on a 0.3 s clip
        // leaves 0.2 / 2 = 0.1 s, which the next state scales by its own speed. Speed 0 carries
        // nothing over and avoids dividing by zero.
        if (state.nextIndex >= 0 && run.time >= length) {
            // Leave through the state's last pose, so short states still set what they key.
            const float overflow = state.speed > 0.f ? (run.time - length) / state.speed : 0.f;
            if (!ApplyPose(layer, length)) return false;
            if (!Switch(layer, state.nextIndex, 0.f, epoch)) return false;
            remaining = overflow;
            continue;
        }
        break;
    }
    if (run.current < 0) return true;
    return ApplyPose(layer, run.time);
}

}  // namespace eng::anim
