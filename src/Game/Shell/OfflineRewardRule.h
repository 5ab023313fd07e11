#pragma once
// Whether a stage load offers the offline reward, and for how many seconds. An absence counts only when
// a last-login time is stored (a new player has none) and it is strictly longer than `minSeconds`
// ("offline_min_time"); the popup then gets the absence in whole seconds, capped at `maxSeconds`
// ("max_offline_time"). While a tutorial runs, the popup is skipped.
#include <cstdint>
#include <optional>

#include "engine/core/DateTime.h"

class OfflineRewardRule {
  public:
    // The seconds to queue the popup with, or nothing.
    static std::optional<int32_t> QueuedSeconds(eng::DateTime lastLogin, eng::DateTime now,
                                                int32_t minSeconds, int32_t maxSeconds);
    // Whether a queued popup opens when its step runs.
    static bool OpensNow(bool tutorialRunning) { return !tutorialRunning; }
};
