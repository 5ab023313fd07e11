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
};

struct FishRoomView {
    int32_t facilityIdx = 0;
    int32_t kind = -1;  // the fish caught here
    bool open = false;
    eng::Vec2 fishingAt;  // where an otter stands to fish
    eng::Vec2 bucketAt;   // where an otter stands to be handed fish
    int32_t bucketCount = 0;
    int32_t bucketCapacity = 0;
};

struct CounterView {
    bool open = false;
    eng::Vec2 at;       // the counter itself (a solid body once open)
    eng::Vec2 standAt;  // the server's side: where the player leans on it
    int32_t queue = 0;  // customers queued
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
    PlayerView player;
};

}  // namespace autoplay
