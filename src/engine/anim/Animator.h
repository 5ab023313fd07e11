#pragma once
// eng::anim::Animator: plays an AnimatorController (AnimatorController.h) on its object's children.
//
// Each frame (after its Update, so states follow what Update asked the same frame) every layer applies
// a pending Play, then a triggered transition, then advances its state by the frame time and follows
// end-of-clip transitions, then writes its state's pose. Requests made after that (in LateUpdate, or
// by other components later in the frame) are applied before rendering.
//
// Enabling: the first frame plays each layer's default state from its start, unless Play was called
// since the animator was last disabled; so deactivating and re-showing the object restarts the default
// state. Disabling clears triggers. Enter/exit notices follow StateMachineBehaviour.h.
//
// Template fields: {"type": "Animator", "controller": "UI/Anim/Popup", "speed": 1, "unscaledTime": false}
// (controller is a settings-asset address; until it has loaded the animator does nothing, and a Play
// made meanwhile is kept for it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Component.h"

namespace eng::anim {

class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    // ---- controller ----
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // ---- playback ----
    // Plays `state` of `layer` (-1: the first layer that has it) from `normalizedTime` (0..1 of its
    // length) at the next animator step; the previous state gets its exit notice then. Unknown states
    // log a warning and change nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
    // Stays set until a transition uses it or ResetTrigger; names no transition uses are ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    bool HasState(std::string_view state, int layer = 0) const;
    // "" before the first state was entered.
    std::string_view CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }
    // Time in the current state over its length (keeps growing past 1 on a held last pose; 1 for a state
    // without length).
    float NormalizedTime(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.f ? 0.f : speed; }  // 1 = authored speed
    // Unscaled time keeps UI animating while the game's time scale is 0.
    bool UsesUnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // A behaviour that hears every state of every layer (after the state's own behaviours).
    void AddBehaviour(std::unique_ptr<StateMachineBehaviour> behaviour);
    // Behaviours the controller gave `state` of `layer` (instances of this animator).
    const std::vector<std::unique_ptr<StateMachineBehaviour>>& StateBehaviours(int layer, int state) const;

    // Steps the animator by `seconds` now (normally done every frame; tools and tests).
    void Advance(float seconds) { Step(seconds); }

    void Serialize(Fields& f) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    struct Request {
        int state = -1;
        float normalizedTime = 0.f;
    };
    struct LayerRun {
        int current = -1;
        float time = 0.f;   // clip seconds into the current state
        bool fresh = true;  // just entered: events at time 0 still to fire
        bool hasPending = false;
        Request pending;
    };

    void PollController();
    void ResetLayers();
    void Step(float dt);
    bool RunLayer(size_t layer, float dt, uint32_t epoch);
    bool Switch(size_t layer, int state, float time, uint32_t epoch);
    bool Notify(size_t layer, int state, bool enter, uint32_t epoch);
    bool AdvanceState(size_t layer, float clipSeconds);
    bool ApplyPose(size_t layer, float time);
    int ConsumeTrigger(size_t layer);
    bool StillHere(uint32_t epoch) const;
    float StateLength(size_t layer, int state) const;

    std::string address_;
    std::shared_ptr<AssetRequest<AnimatorController>> request_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::vector<ClipBinding> bindings_;  // one per clip of the controller
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>>
        stateBehaviours_;  // [layer][state]
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;  // replaced while one may be running
    std::vector<std::string> triggerNames_;
    std::vector<char> triggers_;
    std::string waitingState_;  // a Play made before the controller arrived
    int waitingLayer_ = 0;
    float waitingTime_ = 0.f;
    float speed_ = 1.f;
    bool unscaledTime_ = false;
    bool loopWarned_ = false;
    uint32_t epoch_ = 0;  // bumped by enable/disable and controller changes: running steps stop
};

}  // namespace eng::anim
