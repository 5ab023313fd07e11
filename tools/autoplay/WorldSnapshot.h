#pragma once
// What the scripted player sees of the stage at one moment: plain values read from the live world (see
// StageWorldReader), so that its choices can be tested on made-up stages. Positions are world units.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/BigInteger.h"
#include "engine/core/Vec.h"

namespace autoplay {

// The unlock spot of the closed facility whose opening is next.
struct UnlockSpotView {
    int32_t facilityIdx = 0;
    eng::Vec2 at;
    eng::BigInteger stillToPay;  // opening cost minus what was paid so far
};

struct RackView {
    int32_t facilityIdx = 0;
    int32_t kind = -1;  // the item kind it takes
    bool open = false;
    int32_t stock = 0;
    int32_t capacity = 0;
    std::vector<eng::Vec2> standAt;  // where an otter drops items (its customer spots); may be empty
    eng::Vec2 at;                    // the rack itself
    int32_t waiting = 0;             // customers there still short of what they take from it
};

struct FishRoomView {
    int32_t facilityIdx = 0;
    int32_t kind = -1;  // the fish caught here
    bool open = false;
    eng::Vec2 fishingAt;  // where an otter stands to fish
    eng::Vec2 bucketAt;   // where an otter stands to be handed fish
    int32_t bucketCount = 0;
    int32_t bucketCapacity = 0;
    bool staffed = false;  // a hired fishing worker fishes here
};

struct CounterView {
    bool open = false;
    eng::Vec2 at;          // the counter itself (a solid body once open)
    eng::Vec2 standAt;     // the server's side: where the player leans on it
    int32_t queue = 0;     // customers queued
    bool staffed = false;  // a hired checkout worker serves
};

// One ingredient slot of a cooking station.
struct SlotView {
    int32_t kind = -1;  // the fish it takes
    int32_t count = 0;
    int32_t capacity = 0;

    bool operator==(const SlotView&) const = default;
};

struct StationView {
    int32_t facilityIdx = 0;
    bool open = false;
    bool broken = false;    // broken down: cooks nothing until the player walks into its ingredient area
    bool claimed = false;   // a transport worker has taken on a run to or from it
    int32_t dishKind = -1;  // the dish it cooks
    std::vector<SlotView> slots;  // in the recipe's order
    int32_t dishes = 0;           // dishes waiting on its table
    int32_t tableCapacity = 0;
    eng::Vec2 feedAt;   // inside the ingredient area: where otters hand fish over (and the player repairs)
    eng::Vec2 tableAt;  // where an otter stands to be handed dishes
};

// A hired transport worker.
struct WorkerView {
    int32_t number = 0;  // in the stage's pool order, from 1
    eng::Vec2 at;
    bool napping = false;  // asleep at the nap spot until the player's otter touches it
};

// The ad vehicle while it stands in the stage.
struct VehicleView {
    eng::Vec2 at;
    bool offered = false;  // its offer opened during this stay
};

struct PlayerView {
    eng::Vec2 at;
    std::vector<int32_t> load;  // kinds carried, bottom first
    int32_t capacity = 0;
};

struct WorldSnapshot {
    eng::BigInteger money;
    std::optional<UnlockSpotView> nextUnlock;
    std::vector<RackView> racks;
    std::vector<FishRoomView> fishRooms;
    std::optional<CounterView> counter;
    std::optional<eng::Vec2> trashAt;  // where an otter stands to dump what it carries
    std::vector<StationView> stations;
    std::vector<WorkerView> workers;
    std::optional<VehicleView> vehicle;
    PlayerView player;
};

}  // namespace autoplay
