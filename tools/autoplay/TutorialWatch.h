#pragma once
// Follows the tutorials from outside: tells when one starts running (its map has arrived) and when it
// ends, by its key.
//
//     TutorialWatch tutorials;
//     each frame: if (auto line = tutorials.Update(root.TutorialSystem(), now)) print *line
#include <cstdint>
#include <optional>
#include <string>

class TutorialSystem;

namespace autoplay {

class TutorialWatch {
  public:
    // "tutorial <key> started at t=<s>" or "tutorial <key> ended at t=<s>" in the frame it happens.
    std::optional<std::string> Update(const TutorialSystem& tutorials, double now);
    int32_t Ended() const { return ended; }

  private:
    bool running = false;
    std::string key;
    int32_t ended = 0;
};

}  // namespace autoplay
