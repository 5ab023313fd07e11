/*
 * Turns a stage's transport load into the time left for walking, and that time into a distance at
 * base speed. The upgrade table may be absent; the load is then the base count alone.
 */
#include "validate-content/TransportReach.h"

#include <algorithm>

#include "Game/World/CarryCasher.h"

namespace content {

namespace {

constexpr int32_t kTransportStaffCapacityUp = 8;  // UpgradeInfo.upgrade_type
constexpr float kSpeedDivisor = 100.f;            // casher_move_speed is in hundredths of a unit per second

}  // namespace

std::optional<float> LongestDropWalk(const ContentIndex& x, int32_t stage, float rackIntakeSeconds) {
    const Quilmar::DefineData* speed = x.Constant("casher_move_speed");
    const Quilmar::DefineData* carried = x.Constant("carry_casher_count");
    if (!speed || !carried) return std::nullopt;
    int64_t load = carried->value();
    if (x.upgradeInfo)
        for (const auto& u : x.upgradeInfo->DataList())
            if (u.stageidx() == stage && u.upgrade_type() == kTransportStaffCapacityUp) load += u.value();
    // For illustration, a 10 s watch, 5 items at 1 s each and the 0.5 s slack leave 4.5 s; a
    // casher_move_speed of 200 then gives 9 units.
    const float walkTime =
        CarryCasher::kDropWatchTime - static_cast<float>(load) * rackIntakeSeconds - kDropSlack;
    return static_cast<float>(speed->value()) / kSpeedDivisor * std::max(walkTime, 0.f);
}

}  // namespace content
