#include "autoplay/GoalChoice.h"

#include <algorithm>
#include <limits>

#include "Quilmar/Scripts/Config.h"

namespace autoplay {

const char* GoalName(Goal::Kind kind) {
    switch (kind) {
        case Goal::Kind::Unlock:
            return "unlock";
        case Goal::Kind::Serve:
            return "serve";
        case Goal::Kind::Stock:
            return "stock";
        case Goal::Kind::Dump:
            return "dump";
        case Goal::Kind::TakeFish:
            return "take";
        case Goal::Kind::Fish:
            return "fish";
        case Goal::Kind::Wait:
            return "wait";
    }
    return "?";
}

namespace {

constexpr int32_t kCounterIdx = static_cast<int32_t>(Config::FacilityTypeIdx::CheckoutCounter);

int32_t Carried(const PlayerView& player, int32_t kind) {
    return static_cast<int32_t>(std::count(player.load.begin(), player.load.end(), kind));
}

bool HasOpenRackFor(const WorldSnapshot& world, int32_t kind) {
    return std::any_of(world.racks.begin(), world.racks.end(),
                       [kind](const RackView& r) { return r.open && r.kind == kind; });
}

// Room left on the open racks of `kind`, less what is already on its way there in hand.
int32_t RackNeed(const WorldSnapshot& world, int32_t kind) {
    int32_t room = 0;
    for (const RackView& r : world.racks)
        if (r.open && r.kind == kind) room += std::max(0, r.capacity - r.stock);
    return room - Carried(world.player, kind);
}

eng::Vec2 Nearest(const std::vector<eng::Vec2>& points, eng::Vec2 from, eng::Vec2 otherwise) {
    eng::Vec2 best = otherwise;
    float bestDistance = std::numeric_limits<float>::max();
    for (eng::Vec2 p : points) {
        const float d = (p - from).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

Goal Make(Goal::Kind kind, int32_t facilityIdx, eng::Vec2 target, std::optional<eng::Vec2> lean = {}) {
    Goal g;
    g.kind = kind;
    g.facilityIdx = facilityIdx;
    g.target = target;
    g.leanToward = lean;
    return g;
}

std::optional<Goal> StockGoal(const WorldSnapshot& world) {
    const PlayerView& player = world.player;
    for (int32_t kind : player.load) {
        const RackView* best = nullptr;
        for (const RackView& r : world.racks)
            if (r.open && r.kind == kind && r.stock < r.capacity &&
                (!best || r.capacity - r.stock > best->capacity - best->stock))
                best = &r;
        if (best)
            return Make(Goal::Kind::Stock, best->facilityIdx, Nearest(best->standAt, player.at, best->at));
    }
    return std::nullopt;
}

std::optional<Goal> TakeFishGoal(const WorldSnapshot& world) {
    const PlayerView& player = world.player;
    const int32_t handRoom = player.capacity - static_cast<int32_t>(player.load.size());
    if (handRoom <= 0) return std::nullopt;
    const FishRoomView* best = nullptr;
    int32_t bestNeed = 0;
    for (const FishRoomView& room : world.fishRooms) {
        if (!room.open || room.bucketCount <= 0) continue;
        const int32_t need = RackNeed(world, room.kind);
        if (need <= 0) continue;
        // A trip for one fish at a time wastes the walk: wait for a load, unless the bucket cannot
        // take more or the otter cannot fish anyway (it holds something).
        const bool worthIt = room.bucketCount >= std::min(need, handRoom) ||
                             room.bucketCount >= room.bucketCapacity || !player.load.empty();
        if (worthIt && need > bestNeed) {
            best = &room;
            bestNeed = need;
        }
    }
    if (!best) return std::nullopt;
    return Make(Goal::Kind::TakeFish, best->facilityIdx, best->bucketAt);
}

std::optional<Goal> FishGoal(const WorldSnapshot& world) {
    if (!world.player.load.empty()) return std::nullopt;  // only empty hands fish
    const FishRoomView* best = nullptr;
    int32_t bestNeed = 0;
    for (const FishRoomView& room : world.fishRooms) {
        if (!room.open || room.bucketCount >= room.bucketCapacity) continue;
        const int32_t need = RackNeed(world, room.kind) - room.bucketCount;
        if (need > bestNeed) {
            best = &room;
            bestNeed = need;
        }
    }
    if (!best) return std::nullopt;
    return Make(Goal::Kind::Fish, best->facilityIdx, best->fishingAt);
}

}  // namespace

Goal ChooseGoal(const WorldSnapshot& world) {
    const PlayerView& player = world.player;
    if (const auto& spot = world.nextUnlock; spot && spot->stillToPay > 0 && world.money >= spot->stillToPay)
        return Make(Goal::Kind::Unlock, spot->facilityIdx, spot->at);

    const CounterView* counter = world.counter && world.counter->open ? &*world.counter : nullptr;
    if (counter && counter->queue > 0)
        return Make(Goal::Kind::Serve, kCounterIdx, counter->standAt, counter->at);

    if (std::optional<Goal> stock = StockGoal(world)) return *stock;

    if (world.trashAt)
        for (int32_t kind : player.load)
            if (!HasOpenRackFor(world, kind)) return Make(Goal::Kind::Dump, 0, *world.trashAt);

    if (std::optional<Goal> take = TakeFishGoal(world)) return *take;
    if (std::optional<Goal> fish = FishGoal(world)) return *fish;

    if (counter) return Make(Goal::Kind::Wait, kCounterIdx, counter->standAt, counter->at);
    return Make(Goal::Kind::Wait, 0, player.at);
}

}  // namespace autoplay
