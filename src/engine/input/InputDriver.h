#pragma once
// Puts touches into an InputSystem as if a finger did it, for tests and the play harness. Each call is
// queued and takes effect at the next frame's step 1, as real events would:
//     InputDriver d(input);
//     d.Begin(0, {540, 400}); h.RunFrames(1);   // Began this frame
//     d.MoveTo(0, {600, 400}); h.RunFrames(1);  // Moved
//     d.End(0); h.RunFrames(1);                 // Ended
// `finger` names the driver's finger (any int); the touch's fingerId is given by the tracker as usual.
#include <unordered_map>
#include "engine/core/Vec.h"

namespace eng::input {

class InputSystem;

class InputDriver {
  public:
    explicit InputDriver(InputSystem& input) : input_(input) {}

    void Begin(int finger, Vec2 screen);
    void MoveTo(int finger, Vec2 screen);
    // Lifts at the last position given.
    void End(int finger);
    void End(int finger, Vec2 screen);
    void Cancel(int finger);
    // Wheel steps (+y scrolls up).
    void Wheel(float dy, float dx = 0.f);

  private:
    InputSystem& input_;
    std::unordered_map<int, Vec2> last_;  // last position given per finger
};

}  // namespace eng::input
