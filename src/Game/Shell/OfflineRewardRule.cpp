#include "Game/Shell/OfflineRewardRule.h"

std::optional<int32_t> OfflineRewardRule::QueuedSeconds(eng::DateTime lastLogin, eng::DateTime now,
                                                        int32_t minSeconds, int32_t maxSeconds) {
    if (lastLogin == eng::DateTime{}) return std::nullopt;  // never stamped
    const double absence = (now - lastLogin).TotalSeconds();
    if (!(absence > static_cast<double>(minSeconds))) return std::nullopt;
    if (absence < static_cast<double>(maxSeconds)) return static_cast<int32_t>(absence);
    return maxSeconds;
}
