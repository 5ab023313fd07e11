#pragma once
// Whether a stage load offers the offline reward, for how many seconds, and what the seconds are worth.
// An absence counts only when a last-login time is stored (a new player has none) and it is strictly
// longer than `minSeconds` ("offline_min_time"); the popup then gets the absence in whole seconds, capped
// at `maxSeconds` ("max_offline_time"). While a tutorial runs, the popup is skipped.
#include <cstdint>
#include <optional>

#include "engine/core/BigInteger.h"
#include "engine/core/DateTime.h"

class StageData;
namespace Quilmar {
class FacilityInfo;
class FishInfo;
}  // namespace Quilmar

class OfflineRewardRule {
  public:
    // The seconds to queue the popup with, or nothing.
    static std::optional<int32_t> QueuedSeconds(eng::DateTime lastLogin, eng::DateTime now,
                                                int32_t minSeconds, int32_t maxSeconds);
    // Whether a queued popup opens when its step runs.
    static bool OpensNow(bool tutorialRunning) { return !tutorialRunning; }

    // The money `seconds` of absence earn: base_revenue of the food with the largest index among the
    // open facilities that have a Quilmar::FacilityInfo row (the largest index, not the best earner),
    // times the seconds, over `valueSeconds` ("offline_value_time"), cut toward zero. 0 without such a
    // food or its Quilmar::FishInfo row, and whenever the seconds, the divisor or the revenue is 0 or
    // less: the reward is never negative. The product is formed in 64 bits, so no table value can
    // wrap it.
    static eng::BigInteger CalcOfflineReward(int32_t seconds, const StageData& stage,
                                             const Quilmar::FacilityInfo* facilities,
                                             const Quilmar::FishInfo* fish, int32_t valueSeconds);
    // The same for the current data set's stage, the loaded tables and InGameSystem's
    // offline_value_time; 0 before the save and the tables are loaded.
    static eng::BigInteger CalcOfflineReward(int32_t seconds);

    // The factor of the offer taken with a rewarded ad ("offline_reward_multiple"): an ad never pays
    // less than the plain claim, so a factor below 1 counts as 1.
    static int32_t AdMultiple(int32_t offlineRewardMultiple) {
        return offlineRewardMultiple < 1 ? 1 : offlineRewardMultiple;
    }
};
