#pragma once
// The scripted player's choice of what to do next, in order of need:
//   1. repair a broken cooking station (walk into its ingredient area): its whole line stands still;
//   2. wake a napping transport worker (touch it): it carries nothing while it sleeps;
//   3. step on the ad vehicle while it stands there and its offer has not opened yet (it leaves soon);
//   4. stand on the next unlock spot when the money pays what is left of it;
//   5. serve the counter while customers queue, unless a checkout worker serves it;
//   6. carry items in hand to an empty rack of their kind that customers wait at;
//   7. hand items in hand to a tended cooking station whose slot of their kind has room (while
//      customers wait at some empty rack, only to a station cooking for such a rack);
//   8. carry items in hand to a rack of their kind that has room;
//   9. dump items nobody can take (no open rack or station of their kind) at the trash can, or items
//      no rack or station can take now when the hands are wanted for step 10;
//  10. fetch for an empty rack that customers wait at, or for the station cooking for it: its dishes
//      from the table, its fish from a bucket (any amount), or fish it;
//  11. take dishes from a tended station's table when their rack needs a hand's worth (or the table is
//      full);
//  12. take fish from a bucket when it has enough for what the racks and the starving stations need (or
//      is full, or the hands are busy anyway);
//  13. with empty hands, fish in the room (without a fishing worker) whose racks and stations need the
//      most;
//  14. otherwise wait at the counter (serving whoever comes) when no checkout worker stands there, or
//      where the otter stands.
// The player tends a station (feeds it, takes its dishes) to keep dishes flowing where no worker does:
// when no transport worker has taken it on, or when customers wait at its empty dish rack anyway. A
// tended station starves when a slot is empty while it could cook (working, its table with room); while
// customers wait at some empty rack, only the stations cooking for such a rack count as starving.
#include <cstdint>
#include <optional>

#include "autoplay/WorldSnapshot.h"
#include "engine/core/Vec.h"

namespace autoplay {

struct Goal {
    enum class Kind {
        Repair,
        Wake,
        Vehicle,
        Unlock,
        Serve,
        Feed,
        Stock,
        Dump,
        TakeDish,
        TakeFish,
        Fish,
        Wait
    };
    Kind kind = Kind::Wait;
    int32_t facilityIdx = 0;  // the facility the goal is about (a wake: the worker's number); 0 for none
    eng::Vec2 target;         // where to walk and stand
    // Once there, keep pushing toward this point (a solid body the otter must stay in touch with).
    std::optional<eng::Vec2> leanToward;

    bool operator==(const Goal&) const = default;
};

// Short lower-case name for the report ("unlock", "serve", ...).
const char* GoalName(Goal::Kind kind);

Goal ChooseGoal(const WorldSnapshot& world);

}  // namespace autoplay
