#pragma once
// The invariant "every item accounted for": each item the stage's pool has handed out is in exactly one
// place (an otter's load, a bucket, a rack, a customer, a cooking station's slot or table, the trash
// can) or in flight to one, and it leaves play in one of four ways only:
//   sold     back into the pool from a customer's hands;
//   used     back into the pool at a cooking station: from an ingredient slot as the pot uses it up, or
//            from the hands of an otter in the station's ingredient area (handed over and used up in
//            the same frame, or refused by a full slot);
//   dropped  back into the pool from a transport worker's hands: the ingredient its station has no
//            room for any more, given up as the worker sets off there;
//   dumped   through the trash can.
// So the items created are always the items sold + used + dropped + dumped + those in play (in racks,
// buckets, slots, on tables, in hands or in flight); an item that goes back into the pool from anywhere
// else, say a rack or the player's hands away from a station, is lost, and named.
//
//     ItemLedger ledger;
//     if (auto broken = ledger.Check(census, isAlive)) ...   // once per frame, after the frame ran
//
// It compares each census with the previous one, so it sees an item vanish as well as misplaced.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace autoplay {

// An object's identity across frames (its slot and generation), never reused for another object.
using ObjectId = uint64_t;

struct ItemPlace {
    enum class Kind { OtterLoad, Bucket, Rack, Customer, CookSlot, CookTable, TrashCan };
    Kind kind = Kind::OtterLoad;
    int32_t index = 0;  // facility index; for otters and customers their number (the player is otter 0)

    bool operator==(const ItemPlace&) const = default;
};
// "rack 1", "the player's load", "customer 3", ...
std::string DescribePlace(const ItemPlace& place);

// Where every item is at one moment.
struct ItemCensus {
    struct Item {
        ObjectId id = 0;
        int32_t kind = 0;
        bool flying = false;  // on its way to a holder
    };
    struct Holding {
        ObjectId item = 0;
        ItemPlace place;
    };
    std::vector<Item> handedOut;         // live items the pool has handed out and not taken back
    std::vector<Holding> holdings;       // every live item each holder lists
    std::vector<ObjectId> trashBound;    // items the trash can is dumping, and the loads of otters at it
    std::vector<ObjectId> stationBound;  // the loads of otters in a cooking station's ingredient area
    bool everyHolderRead = true;         // false: some holder could not be read (no "held nowhere" rule)
    bool trashCanRead = true;            // false: the trash can could not be read (no "destroyed" rule)
    // Items transport workers dropped at a station since the last census, by kind (WorkerDropLog.h):
    // one taken from a bucket and dropped within a frame is never seen in the worker's load.
    std::map<int32_t, int32_t> workerDropsByKind;
};

class ItemLedger {
  public:
    // The first broken rule, described; none while every item is accounted for. `isAlive` tells whether
    // an item seen before still exists (then, out of play, it is back in the pool).
    std::optional<std::string> Check(const ItemCensus& census, const std::function<bool(ObjectId)>& isAlive);

    int64_t Created() const { return created; }    // items handed out (a reused item counts again)
    int64_t Returned() const { return returned; }  // items taken back by the pool
    int64_t Trashed() const { return trashed; }    // items dumped through the trash can
    int64_t Sold() const { return sold; }
    int64_t Used() const { return used; }
    int64_t Dropped() const { return dropped; }
    size_t InPlay() const { return known.size(); }
    // The same by the item's kind.
    int64_t CreatedOf(int32_t kind) const { return Of(createdByKind, kind); }
    int64_t SoldOf(int32_t kind) const { return Of(soldByKind, kind); }

  private:
    struct Seen {
        int32_t number = 0;  // for messages: items are numbered in the order first seen
        int32_t kind = 0;
        bool trashBound = false;
        bool stationBound = false;
        std::optional<ItemPlace> lastPlace;
    };
    std::string Name(const Seen& item) const;
    int32_t NumberOf(ObjectId id);
    // Counts an item back in the pool by where it was last; the broken rule when it may not leave there.
    std::optional<std::string> Returning(const Seen& item, const ItemCensus& census,
                                         std::map<int32_t, int32_t>& dropsLeft);
    static int64_t Of(const std::unordered_map<int32_t, int64_t>& byKind, int32_t kind) {
        auto it = byKind.find(kind);
        return it == byKind.end() ? 0 : it->second;
    }

    std::unordered_map<ObjectId, Seen> known;  // in play at the last check
    std::unordered_map<ObjectId, int32_t> numbers;
    int64_t created = 0;
    int64_t returned = 0;
    int64_t trashed = 0;
    int64_t sold = 0;
    int64_t used = 0;
    int64_t dropped = 0;
    std::unordered_map<int32_t, int64_t> createdByKind;
    std::unordered_map<int32_t, int64_t> soldByKind;
};

}  // namespace autoplay
