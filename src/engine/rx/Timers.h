#pragma once
// Frame-time timers. The engine calls Timers::Advance once per frame, after routines (tests call it
// directly); nothing fires anywhere else. Times are seconds, kept internally as whole nanoseconds so
// that a script of frame steps sums exactly (ten steps of 0.1 s reach 1 s on the tenth).
//
// - A timer starts counting at the next Advance: one created inside a callback never fires in the
//   Advance that created it, even with a zero or negative duration.
// - Within one Advance every firing due happens, in the order the firings fall within the frame
//   (scaled and unscaled clocks are interpolated across the frame), ties in creation order.
// - Interval fires once per whole period elapsed, so a long frame fires it several times in a row;
//   a non-positive period fires once per Advance. Its count argument starts at 0.
// - Disposing stops a timer at once, also from inside another timer's callback in the same Advance.
// - Scaled timers follow scaledDt (time scale 0 pauses them); unscaled ones follow unscaledDt.
// Frame-loop thread only.
#include <cstddef>
#include <functional>

#include "engine/rx/Subscription.h"

namespace eng::rx {

class Timers {
  public:
    // Both in seconds, ≥ 0 (negative counts as 0); typically 0..0.333 scaled, 0..0.1 unscaled.
    // A call from inside a timer callback is ignored.
    static void Advance(double scaledDt, double unscaledDt);
    // Drops every timer and restarts both clocks at 0; outstanding subscriptions become inert.
    static void ResetForTests();
    // Timers still scheduled (fired one-shots and disposed ones excluded).
    static std::size_t ActiveCount();
};

// Fires once, `seconds` after the next Advance starts counting.
Subscription Timer(double seconds, std::function<void()> onFire, bool unscaled = false);

// Fires at every whole multiple of periodSeconds; count = firings before this one (0, 1, 2 …).
Subscription Interval(double periodSeconds, std::function<void(long count)> onFire, bool unscaled = false);

// Calls onTick(remaining seconds) once per Advance while running — the last call carries 0 — then
// onDone once. Either callback may be empty. Disposing it (even from onTick) skips onDone.
Subscription CountDown(double seconds, std::function<void(double remainingSeconds)> onTick,
                       std::function<void()> onDone, bool unscaled = false);

}  // namespace eng::rx
