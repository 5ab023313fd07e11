/*
 * Compares each frame's item census with the record of the check before and names the first item
 * whose whereabouts or exit cannot be explained. Check first builds the new record of items in
 * play, then looks for holders of items out of play, and last judges the items that have left.
 * Those are judged by the place and flags recorded while they were still in play, so a skipped
 * frame can make a proper exit look like a loss.
 */
#include "autoplay/ItemLedger.h"

#include <algorithm>
#include <unordered_set>

namespace autoplay {

std::string DescribePlace(const ItemPlace& place) {
    const std::string n = std::to_string(place.index);
    switch (place.kind) {
        case ItemPlace::Kind::OtterLoad:
            return place.index == 0 ? "the player's load" : "the load of worker " + n;
        case ItemPlace::Kind::Bucket:
            return "the bucket of fish room " + n;
        case ItemPlace::Kind::Rack:
            return "rack " + n;
        case ItemPlace::Kind::Customer:
            return "customer " + n;
        case ItemPlace::Kind::CookSlot:
            return "an ingredient slot of cooking station " + n;
        case ItemPlace::Kind::CookTable:
            return "the table of cooking station " + n;
        case ItemPlace::Kind::TrashCan:
            return "the trash can";
    }
    return "?";
}

// The size is read before the insertion, so the first item gets 1 and the second 2. Entries stay
// after an item leaves, so an object the pool hands out again keeps its number.
int32_t ItemLedger::NumberOf(ObjectId id) {
    auto [it, added] = numbers.try_emplace(id, static_cast<int32_t>(numbers.size()) + 1);
    return it->second;
}

std::string ItemLedger::Name(const Seen& item) const {
    return "item " + std::to_string(item.number) + " (kind " + std::to_string(item.kind) + ")";
}

std::optional<std::string> ItemLedger::Check(const ItemCensus& census,
                                             const std::function<bool(ObjectId)>& isAlive) {
    std::unordered_map<ObjectId, std::vector<ItemPlace>> placesOf;
    for (const ItemCensus::Holding& h : census.holdings) placesOf[h.item].push_back(h.place);
    const std::unordered_set<ObjectId> trashBound(census.trashBound.begin(), census.trashBound.end());
    const std::unordered_set<ObjectId> stationBound(census.stationBound.begin(), census.stationBound.end());

    std::unordered_map<ObjectId, Seen> now;
    for (const ItemCensus::Item& item : census.handedOut) {
        auto before = known.find(item.id);
        Seen seen =
            before != known.end() ? before->second : Seen{NumberOf(item.id), item.kind, false, false, {}};
        seen.kind = item.kind;
        if (before == known.end()) {
            ++created;
            ++createdByKind[item.kind];
        }
        seen.trashBound = trashBound.contains(item.id);
        seen.stationBound = stationBound.contains(item.id);
        const std::vector<ItemPlace>& places = placesOf[item.id];
        if (places.size() > 1)
            return Name(seen) + " is in two places: " + DescribePlace(places[0]) + " and " +
                   DescribePlace(places[1]);
        // If some holder could not be read, the item may be with that one, so nothing is concluded
        // from finding it nowhere.
        if (places.empty() && !item.flying && census.everyHolderRead)
            return Name(seen) + " is held nowhere and not in flight" +
                   (seen.lastPlace ? " (last seen in " + DescribePlace(*seen.lastPlace) + ")" : "");
        // An item in flight keeps the place it was last held in, and its exit is judged by that if
        // it vanishes before landing.
        if (!places.empty()) seen.lastPlace = places[0];
        now.emplace(item.id, seen);
    }
    for (const ItemCensus::Holding& h : census.holdings) {
        if (now.contains(h.item)) continue;
        // An item never seen in play has no known kind and is named with kind 0.
        Seen stray{NumberOf(h.item), 0, false, false, h.place};
        if (auto before = known.find(h.item); before != known.end()) stray = before->second;
        return Name(stray) + " is out of play (back in the item pool) but " + DescribePlace(h.place) +
               " still holds it";
    }
    // A copy, used up as returns are matched: with 2 drops told for a kind and every holder read,
    // two returns of that kind from a bucket pass and a third breaks the rule.
    std::map<int32_t, int32_t> dropsLeft = census.workerDropsByKind;
    for (const auto& [id, seen] : known) {
        if (now.contains(id)) continue;
        if (isAlive(id)) {
            if (std::optional<std::string> broken = Returning(seen, census, dropsLeft)) return broken;
        } else if (seen.trashBound || !census.trashCanRead) {
            // The flag dates from the last check, as the census no longer lists an item that is
            // gone. With the can unread, the item is assumed to have gone through it.
            ++trashed;
        } else {
            return Name(seen) + " was destroyed away from the trash can" +
                   (seen.lastPlace ? " (last seen in " + DescribePlace(*seen.lastPlace) + ")" : "");
        }
    }
    known = std::move(now);
    return std::nullopt;
}

// The order of the cases decides. The load of worker 3 counts as used if it was last seen at a
// station and as dropped elsewhere; the player's load is used at a station too, but elsewhere it
// breaks the rule, provided every holder was read.
std::optional<std::string> ItemLedger::Returning(const Seen& item, const ItemCensus& census,
                                                 std::map<int32_t, int32_t>& dropsLeft) {
    if (item.trashBound) {  // the can may give what it empties back to the pool instead of destroying it
        ++trashed;
        return std::nullopt;
    }
    ++returned;
    using Kind = ItemPlace::Kind;
    const std::optional<ItemPlace>& last = item.lastPlace;
    if (last && last->kind == Kind::Customer) {
        ++sold;
        ++soldByKind[item.kind];
    } else if ((last && last->kind == Kind::CookSlot) || item.stationBound) {
        ++used;
    } else if (last && last->kind == Kind::OtterLoad && last->index != 0) {
        ++dropped;
    } else if (auto told = dropsLeft.find(item.kind);
               last && last->kind == Kind::Bucket && told != dropsLeft.end() && told->second > 0) {
        --told->second;  // handed to a worker and dropped by it within the frame
        ++dropped;
    } else if (census.everyHolderRead) {
        // Taken back while a rack, a bucket, a table, the player or nobody held it: lost to play.
        return Name(item) + " went back to the item pool from " +
               (last ? DescribePlace(*last) : std::string("its flight, never held"));
    }
    return std::nullopt;
}

}  // namespace autoplay
