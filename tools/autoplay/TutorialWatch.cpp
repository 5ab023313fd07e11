/*
 * Compares the tutorials' active state with that of the last call and returns a line only when it
 * changed, so a tutorial that starts and ends between two calls goes unseen.
 */
#include "autoplay/TutorialWatch.h"

#include <cmath>

#include <fmt/format.h>

#include "Game/Tutorial/TutorialSystem.h"

namespace autoplay {

std::optional<std::string> TutorialWatch::Update(const TutorialSystem& tutorials, double now) {
    const bool active = tutorials.IsActive();
    if (active == running) return std::nullopt;
    running = active;
    const auto seconds = static_cast<long long>(std::floor(now));
    if (active) {
        // Copied at the start because the end line prints this key, without asking the tutorials
        // again.
        key = tutorials.ActiveTutorialKey;
        return fmt::format("tutorial {} started at t={}", key, seconds);
    }
    ++ended;
    return fmt::format("tutorial {} ended at t={}", key, seconds);
}

}  // namespace autoplay
