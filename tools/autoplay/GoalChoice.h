#pragma once
// The scripted player's choice of what to do next, in order of need:
//   1. stand on the next unlock spot when the money pays what is left of it;
//   2. serve the counter while customers queue;
//   3. carry items in hand to a rack of their kind that has room;
//   4. dump items nobody can take (no open rack of their kind) at the trash can;
//   5. take fish from a bucket when it has enough for the racks' need (or is full, or the hands are
//      busy anyway);
//   6. with empty hands, fish in the room whose racks need the most stock;
//   7. otherwise wait at the counter (serving whoever comes), or where the otter stands.
#include <cstdint>
#include <optional>

#include "autoplay/WorldSnapshot.h"
#include "engine/core/Vec.h"

namespace autoplay {

struct Goal {
    enum class Kind { Unlock, Serve, Stock, Dump, TakeFish, Fish, Wait };
    Kind kind = Kind::Wait;
    int32_t facilityIdx = 0;  // the facility the goal is about; 0 for none
    eng::Vec2 target;         // where to walk and stand
    // Once there, keep pushing toward this point (a solid body the otter must stay in touch with).
    std::optional<eng::Vec2> leanToward;

    bool operator==(const Goal&) const = default;
};

// Short lower-case name for the report ("unlock", "serve", ...).
const char* GoalName(Goal::Kind kind);

Goal ChooseGoal(const WorldSnapshot& world);

}  // namespace autoplay
