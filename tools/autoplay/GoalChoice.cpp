#include "autoplay/GoalChoice.h"

#include <algorithm>
#include <limits>

#include "Quilmar/Scripts/Config.h"

namespace autoplay {

const char* GoalName(Goal::Kind kind) {
    switch (kind) {
        case Goal::Kind::Repair:
            return "repair";
        case Goal::Kind::Wake:
            return "wake";
        case Goal::Kind::Vehicle:
            return "vehicle";
        case Goal::Kind::Unlock:
            return "unlock";
        case Goal::Kind::Serve:
            return "serve";
        case Goal::Kind::Feed:
            return "feed";
        case Goal::Kind::Stock:
            return "stock";
        case Goal::Kind::Dump:
            return "dump";
        case Goal::Kind::TakeDish:
            return "dish";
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

int32_t HandRoom(const PlayerView& player) {
    return player.capacity - static_cast<int32_t>(player.load.size());
}

bool HasOpenRackFor(const WorldSnapshot& world, int32_t kind) {
    return std::any_of(world.racks.begin(), world.racks.end(),
                       [kind](const RackView& r) { return r.open && r.kind == kind; });
}

bool HasOpenStationFor(const WorldSnapshot& world, int32_t kind) {
    return std::any_of(world.stations.begin(), world.stations.end(), [kind](const StationView& s) {
        return s.open && std::any_of(s.slots.begin(), s.slots.end(),
                                     [kind](const SlotView& slot) { return slot.kind == kind; });
    });
}

// An open rack of `kind` is empty while customers wait at it: nothing else is as pressing.
bool RackUrgent(const WorldSnapshot& world, int32_t kind) {
    return std::any_of(world.racks.begin(), world.racks.end(), [kind](const RackView& r) {
        return r.open && r.kind == kind && r.stock <= 0 && r.waiting > 0;
    });
}

bool AnyUrgent(const WorldSnapshot& world) {
    return std::any_of(world.racks.begin(), world.racks.end(),
                       [](const RackView& r) { return r.open && r.stock <= 0 && r.waiting > 0; });
}

// A station the player tends: no transport worker has taken it on, or one has and customers still wait
// at its empty dish rack (a worker's run may bring the wrong fish, or take long).
bool Tended(const WorldSnapshot& world, const StationView& s) {
    return s.open && (!s.claimed || RackUrgent(world, s.dishKind));
}

// A tended station that can cook (working, its table with room), so fish handed to it keep dishes flowing.
bool Feedable(const WorldSnapshot& world, const StationView& s) {
    return Tended(world, s) && !s.broken && s.dishes < s.tableCapacity;
}

// Which kinds a fetch may be for.
enum class For { Any, Urgent };

const SlotView* SlotFor(const StationView& s, int32_t kind) {
    for (const SlotView& slot : s.slots)
        if (slot.kind == kind) return &slot;
    return nullptr;
}

// A feedable station with an empty slot of `kind`: it cannot cook until it gets some.
bool Starving(const WorldSnapshot& world, const StationView& s, int32_t kind) {
    const SlotView* slot = SlotFor(s, kind);
    return slot && Feedable(world, s) && slot->count == 0;
}

// Urgent: an empty rack that customers wait at, or an ingredient that a station cooking for one lacks.
bool Urgent(const WorldSnapshot& world, int32_t kind) {
    return RackUrgent(world, kind) ||
           std::any_of(world.stations.begin(), world.stations.end(), [&world, kind](const StationView& s) {
               return Starving(world, s, kind) && RackUrgent(world, s.dishKind);
           });
}

bool Wanted(const WorldSnapshot& world, int32_t kind, For only) {
    return only == For::Any || Urgent(world, kind);
}

// Fish of `kind` that starving stations wait for: the room of their empty slots of that kind. While a
// rack that customers wait at is empty, only the stations that cook for such a rack count.
int32_t StarvingNeed(const WorldSnapshot& world, int32_t kind) {
    const bool urgency = AnyUrgent(world);
    int32_t need = 0;
    for (const StationView& s : world.stations)
        if (Starving(world, s, kind) && (!urgency || RackUrgent(world, s.dishKind)))
            need += SlotFor(s, kind)->capacity;
    return need;
}

// Room left on the open racks of `kind`.
int32_t RackRoom(const WorldSnapshot& world, int32_t kind) {
    int32_t room = 0;
    for (const RackView& r : world.racks)
        if (r.open && r.kind == kind) room += std::max(0, r.capacity - r.stock);
    return room;
}

// What the racks and starving stations need of `kind`, less what is already on its way there in hand.
int32_t Need(const WorldSnapshot& world, const PlayerView& player, int32_t kind) {
    return RackRoom(world, kind) + StarvingNeed(world, kind) - Carried(player, kind);
}

template <class View>
const View* NearestOf(const std::vector<View>& views, eng::Vec2 from, eng::Vec2 View::*at,
                      bool (*wanted)(const View&)) {
    const View* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const View& v : views) {
        if (!wanted(v)) continue;
        const float d = (v.*at - from).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = &v;
        }
    }
    return best;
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

// With For::Urgent, only stations cooking for an empty rack that customers wait at.
std::optional<Goal> FeedGoal(const WorldSnapshot& world, For only) {
    for (int32_t kind : world.player.load)
        for (const StationView& s : world.stations)
            if (const SlotView* slot = SlotFor(s, kind); slot && Feedable(world, s) &&
                                                         slot->count < slot->capacity &&
                                                         (only == For::Any || RackUrgent(world, s.dishKind)))
                return Make(Goal::Kind::Feed, s.facilityIdx, s.feedAt);
    return std::nullopt;
}

std::optional<Goal> StockGoal(const WorldSnapshot& world, For only) {
    const PlayerView& player = world.player;
    for (int32_t kind : player.load) {
        if (!Wanted(world, kind, only)) continue;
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

// The goals that fetch items take the player's view apart, so that they can be asked about empty hands.
std::optional<Goal> TakeDishGoal(const WorldSnapshot& world, const PlayerView& player, For only) {
    const int32_t handRoom = HandRoom(player);
    if (handRoom <= 0) return std::nullopt;
    for (const StationView& s : world.stations) {
        if (!Tended(world, s) || s.dishes <= 0 || !Wanted(world, s.dishKind, only)) continue;
        const int32_t need = RackRoom(world, s.dishKind) - Carried(player, s.dishKind);
        // As with fish: a walk for a hand's worth, or for all there is once the table is full (or
        // customers wait for them).
        if (need > 0 &&
            (s.dishes >= std::min(need, handRoom) || s.dishes >= s.tableCapacity || only == For::Urgent))
            return Make(Goal::Kind::TakeDish, s.facilityIdx, s.tableAt);
    }
    return std::nullopt;
}

std::optional<Goal> TakeFishGoal(const WorldSnapshot& world, const PlayerView& player, For only) {
    const int32_t handRoom = HandRoom(player);
    if (handRoom <= 0) return std::nullopt;
    const FishRoomView* best = nullptr;
    int32_t bestNeed = 0;
    for (const FishRoomView& room : world.fishRooms) {
        if (!room.open || room.bucketCount <= 0 || !Wanted(world, room.kind, only)) continue;
        const int32_t need = Need(world, player, room.kind);
        if (need <= 0) continue;
        // A trip for one fish at a time wastes the walk: wait for a load, unless the bucket cannot
        // take more or the otter cannot fish anyway (it holds something).
        // Customers waiting for it make any amount worth the walk.
        const bool worthIt = room.bucketCount >= std::min(need, handRoom) ||
                             room.bucketCount >= room.bucketCapacity || !player.load.empty() ||
                             only == For::Urgent;
        if (worthIt && need > bestNeed) {
            best = &room;
            bestNeed = need;
        }
    }
    if (!best) return std::nullopt;
    return Make(Goal::Kind::TakeFish, best->facilityIdx, best->bucketAt);
}

std::optional<Goal> FishGoal(const WorldSnapshot& world, const PlayerView& player, For only) {
    if (!player.load.empty()) return std::nullopt;  // only empty hands fish
    const FishRoomView* best = nullptr;
    int32_t bestNeed = 0;
    for (const FishRoomView& room : world.fishRooms) {
        // A fishing worker stands on the room's spot and fills its bucket anyway.
        if (!room.open || room.staffed || room.bucketCount >= room.bucketCapacity ||
            !Wanted(world, room.kind, only))
            continue;
        const int32_t need = Need(world, player, room.kind) - room.bucketCount;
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
    if (const StationView* broken =
            NearestOf<StationView>(world.stations, player.at, &StationView::feedAt,
                                   [](const StationView& s) { return s.open && s.broken; }))
        return Make(Goal::Kind::Repair, broken->facilityIdx, broken->feedAt);
    if (const WorkerView* asleep = NearestOf<WorkerView>(world.workers, player.at, &WorkerView::at,
                                                         [](const WorkerView& w) { return w.napping; }))
        return Make(Goal::Kind::Wake, asleep->number, asleep->at);
    if (world.vehicle && !world.vehicle->offered) return Make(Goal::Kind::Vehicle, 0, world.vehicle->at);

    if (const auto& spot = world.nextUnlock; spot && spot->stillToPay > 0 && world.money >= spot->stillToPay)
        return Make(Goal::Kind::Unlock, spot->facilityIdx, spot->at);

    const CounterView* counter = world.counter && world.counter->open ? &*world.counter : nullptr;
    const bool serving = counter && !counter->staffed;
    if (serving && counter->queue > 0)
        return Make(Goal::Kind::Serve, kCounterIdx, counter->standAt, counter->at);

    // Customers waiting at an empty rack come first: its kind in hand goes there (or to the station
    // cooking for it), then it is fetched. Meanwhile no other station is fed: feeding one walks the
    // player past its table and back to the bucket, and that round can last as long as fish come.
    if (std::optional<Goal> stock = StockGoal(world, For::Urgent)) return *stock;
    if (std::optional<Goal> feed = FeedGoal(world, For::Urgent)) return *feed;
    if (!AnyUrgent(world))
        if (std::optional<Goal> feed = FeedGoal(world, For::Any)) return *feed;
    if (std::optional<Goal> stock = StockGoal(world, For::Any)) return *stock;

    if (world.trashAt && !player.load.empty()) {
        for (int32_t kind : player.load)
            if (!HasOpenRackFor(world, kind) && !HasOpenStationFor(world, kind))
                return Make(Goal::Kind::Dump, 0, *world.trashAt);
        // Nothing in hand can be put anywhere now. Holding on is right unless an empty rack that
        // customers wait at needs a fetch that holding prevents (fishing, or a pick-up with no room
        // left): else the stage locks up, as nobody buys from the full rack while they wait.
        const PlayerView emptyHanded{player.at, {}, player.capacity};
        const bool full = HandRoom(player) <= 0;
        if ((full && (TakeDishGoal(world, emptyHanded, For::Urgent) ||
                      TakeFishGoal(world, emptyHanded, For::Urgent))) ||
            FishGoal(world, emptyHanded, For::Urgent))
            return Make(Goal::Kind::Dump, 0, *world.trashAt);
    }

    for (For only : {For::Urgent, For::Any}) {
        if (std::optional<Goal> dish = TakeDishGoal(world, player, only)) return *dish;
        if (std::optional<Goal> take = TakeFishGoal(world, player, only)) return *take;
        if (std::optional<Goal> fish = FishGoal(world, player, only)) return *fish;
    }

    if (serving) return Make(Goal::Kind::Wait, kCounterIdx, counter->standAt, counter->at);
    return Make(Goal::Kind::Wait, 0, player.at);
}

}  // namespace autoplay
