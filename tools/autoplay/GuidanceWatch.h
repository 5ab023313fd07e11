#pragma once
// Follows the first-play guidance from outside: how many of its steps have been shown, and the moment
// it ends (its last line read). The guidance queues all its steps when it starts and shows them one at a
// time, so the steps shown are those that left the queue.
//
//     GuidanceWatch guidance;
//     each frame: if (guidance.Update(root.NaviSystem())) print "guidance ended at t=..."
#include <cstdint>

class NaviSystem;

namespace autoplay {

class GuidanceWatch {
  public:
    // True in the frame the guidance is seen to have ended, once.
    bool Update(const NaviSystem& navi);
    int32_t StepsShown() const { return shown; }
    bool Ended() const { return ended; }

  private:
    int32_t shown = 0;
    bool ended = false;
};

}  // namespace autoplay
