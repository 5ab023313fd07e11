#pragma once
// Handles to tweens and sequences. A handle is a small value (pool slot + generation): copy it freely
// and keep it as long as you like; once its tween has finished or been killed every call on it is a
// harmless no-op and IsActive() reads false.
//
// Set a tween's options right after creating it (the same frame), and before adding it to a sequence.
// Tweens play from the next frame pass on: a tween never moves anything inside the call that made it.
#include <functional>

#include "engine/core/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace eng::tween {

class Sequence;

// What tweens and sequences share. Self is the concrete handle, so that setters chain.
template <class Self>
class TweenControls {
  public:
    TweenId Id() const { return id_; }
    // True until the tween completes or is killed (also while it waits for its delay or is paused); one
    // kept with SetAutoKill(false) stays active after completing, until it is killed.
    bool IsActive() const;
    // Active, not paused and not completed.
    bool IsPlaying() const;
    // complete=true jumps to the end state and runs OnComplete once (not when the target is gone);
    // complete=false stops where it is, without callbacks.
    void Kill(bool complete = false) const;

    // Seconds waited before the first loop; ≥ 0, usually 0..2.
    Self& SetDelay(float seconds);
    // count: how many times to play, -1 = forever (0 counts as 1). Yoyo plays every second loop backwards.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: follows unscaled time (plays while the game is paused at time scale 0).
    Self& SetUpdate(bool unscaled);
    // After the last loop (never for infinite loops, nor when killed without completing).
    Self& OnComplete(std::function<void()> callback);
    // After every frame in which the tween set its values.
    Self& OnUpdate(std::function<void()> callback);
    // false: after its last loop the tween is kept, holding its end state, so that Restart can play it
    // again; it ends only when killed or when its object goes. Default true: it ends when it completes.
    Self& SetAutoKill(bool autoKill);

    // Stops and resumes the clock of a top-level tween or sequence (nothing for a tween inside a
    // sequence, nor for a completed one).
    void Pause() const;
    void Play() const;
    // From the very start, its delay included, and playing (also when paused or completed and kept). A
    // sequence first puts its tweens back to their start values and runs its callbacks again.
    void Restart() const;

  protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    Self& Me() { return static_cast<Self&>(*this); }
    TweenId id_;
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;  // a null handle
    explicit Tween(TweenId id) : TweenControls(id) {}

    Tween& SetEase(Ease ease);
    // An authored easing instead: the curve maps progress 0..1 to eased progress (usually 0 at 0 and 1
    // at 1; other values overshoot or undershoot the end value).
    Tween& SetEase(Curve curve);
    // Plays from the given end value to the target's current one instead; the target shows the new
    // start at once. Call it right after creation.
    Tween& From();
    // Seconds of one loop.
    float Duration() const;
};

// A timeline of tweens and callbacks, all driven by the sequence (never on their own). Build it in one
// go before its first frame; afterwards it is fixed. Times are seconds from the sequence's start
// (after its delay).
class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;  // a null handle
    explicit Sequence(TweenId id) : TweenControls(id) {}

    // At the end of the timeline so far.
    Sequence& Append(Tween tween);
    // With the tween added last (by Append, Join or Insert), at its start.
    Sequence& Join(Tween tween);
    // At `atSeconds`, leaving the Append position where it was (the timeline grows if needed).
    Sequence& Insert(float atSeconds, Tween tween);
    // Empty time at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    // Seconds of one loop of the timeline.
    float Duration() const;
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace eng::tween
