#pragma once
// TweenSequenceComponent: a tween sequence authored in a template and built when the object is created.
// Template fields:
//     {"type": "TweenSequenceComponent", "LoopType": "Yoyo", "AutoPlay": true, "Tweens": [
//         {"TweenType": "Scale", "To": [1.1, 1.1, 1], "Duration": 0.4, "EaseType": "InOutQuad"},
//         {"TweenType": "Alpha", "Value": 0, "Delay": 0.5, "Duration": 0.2,
//          "customGraph": true, "customCurve": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]},
//         {"TweenType": "DelayCallback", "Delay": 0.2, "Duration": 1,
//          "Callback": [{"target": ".", "method": "Restart"}]}]}
// Each step is a pause of its Delay, then its tween on this object over Duration seconds (see Type),
// eased by customCurve when customGraph is set, else by EaseType. An Alpha step fades the object's
// Image, else its SpriteRenderer, else its Text, else its CanvasGroup; with none of them the step adds
// nothing, not even its pause.
//
// LoopType Restart or Yoyo repeats the sequence for ever and leaves it running; Once plays it when
// AutoPlay is set and holds it paused otherwise. The sequence is kept after it completes (Restart plays
// it again), and each time the object becomes active a Once sequence with AutoPlay restarts from the
// beginning. It goes with the component.
#include <string>
#include <vector>

#include "engine/assets/EventBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TweenSequenceComponent : public eng::Component {
  public:
    enum class Type {
        Position = 0,       // world position to To
        LocalPosition = 1,  // local position to To
        Alpha = 2,          // opacity to Value, 0..1
        MoveY = 3,          // world y to Value
        MoveX = 4,          // world x to Value
        DelayCallback = 5,  // Callback after Delay, then a pause of Duration
        LocalMoveY = 6,     // local y to Value
        LocalMoveX = 7,     // local x to Value
        Scale = 8,          // local scale to To
        ScaleY = 9,         // local scale's y to Value
        ScaleX = 10,        // local scale's x to Value
        Rotation = 11,      // world rotation to To's z, degrees (the only turn a 2D object has)
    };
    enum class Loop {
        Once = 0,
        Restart = 1,
        Yoyo = 2,
    };

    struct TweenStep {
        Type TweenType = Type::Position;
        float Value = 0.f;
        eng::Vec3 To;
        float Duration = 0.f;  // seconds
        float Delay = 0.f;     // seconds before the tween, within the sequence
        eng::tween::Ease EaseType = eng::tween::kDefaultEase;
        bool customGraph = false;  // ease by customCurve instead of EaseType
        eng::Curve customCurve;    // eased progress over progress, both 0..1
        eng::EventBinding Callback;
        void Serialize(eng::Fields& fields);
    };

    std::vector<TweenStep> Tweens;  // in play order
    Loop LoopType = Loop::Once;
    bool AutoPlay = true;

    // Play, restart from the beginning (delays included) or pause the built sequence; nothing when none
    // is built. Bound from templates.
    void Play();
    void Restart();
    void Pause();
    // Tags the sequence (kept when it is built again).
    void SetId(int id) { sequenceId = id; }
    int Id() const { return sequenceId; }
    // The built sequence (a null handle before the component has woken).
    eng::tween::Sequence GetSequence() const { return sequence; }
    // Discards the built sequence and builds it again from Tweens.
    void InitSequence();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void AppendStep(const TweenStep& step);
    // The fade of this object's first fadeable component; a null handle when it has none.
    eng::tween::Tween Fade(float alpha, float duration);

    eng::tween::Sequence sequence;
    int sequenceId = 0;
};
