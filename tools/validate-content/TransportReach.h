#pragma once
// How far a transport worker can carry what it picked up to a rack. Its drop step watches for
// CarryCasher::kDropWatchTime from the start of the step, the walk included, and then sends what it
// still holds to the trash can; the rack takes one item per intake interval once the worker stands
// still. So the walk and the intake of a full load must both end inside the watch, with some slack.
// Reckoned for the slowest worker with the heaviest load the stage allows: the base speed
// (casher_move_speed, no speed upgrade) carrying carry_casher_count plus every TransportStaffCapacityUp
// of the stage.
#include <cstdint>
#include <optional>
#include "validate-content/ContentIndex.h"

namespace content {

// Left of the watch for the unforeseen: frame steps, the eased arrival, another otter at the rack.
inline constexpr float kDropSlack = 0.5f;

// The longest walk (world units) that still leaves the rack time to take the whole load (0 when the
// intake alone outlasts the watch); none when a Define constant it needs is missing (the tables' checks
// report that).
std::optional<float> LongestDropWalk(const ContentIndex& x, int32_t stage, float rackIntakeSeconds);

}  // namespace content
