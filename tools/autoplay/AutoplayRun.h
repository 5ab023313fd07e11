#pragma once
// One play test: a data folder, the game booted on a fresh save, the scripted player and the invariant
// checks after every frame, a report line per game minute on `out`, problems on `err`.
#include <cstdio>

#include "autoplay/AutoplayOptions.h"

namespace autoplay {

// Exit statuses of the driver.
inline constexpr int kExitPlayed = 0;     // played through, every invariant held
inline constexpr int kExitFailed = 1;     // the game did not start or lost its stage
inline constexpr int kExitInvariant = 2;  // an invariant broke: "invariant broken: <rule>: <details>"
inline constexpr int kExitTooSlow = 3;    // --until-stage: the stage did not arrive within --minutes
inline constexpr int kExitUsage = 64;     // bad options (with the usage line)

int RunAutoplay(const AutoplayOptions& options, std::FILE* out, std::FILE* err);

}  // namespace autoplay
