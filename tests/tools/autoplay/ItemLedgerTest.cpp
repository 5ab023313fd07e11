// Every item accounted for, on made-up censuses: the moves the game makes pass, each way of losing or
// doubling an item is caught and named.
#include <gtest/gtest.h>

#include <set>

#include "autoplay/ItemLedger.h"

namespace {

using autoplay::ItemCensus;
using autoplay::ItemLedger;
using autoplay::ItemPlace;
using autoplay::ObjectId;
using Kind = ItemPlace::Kind;

const ItemPlace kPlayer{Kind::OtterLoad, 0};
const ItemPlace kBucket{Kind::Bucket, 101};
const ItemPlace kRack{Kind::Rack, 1};
const ItemPlace kCustomer{Kind::Customer, 2};
const ItemPlace kTrash{Kind::TrashCan, 0};
const ItemPlace kWorker{Kind::OtterLoad, 1};
const ItemPlace kSlot{Kind::CookSlot, 1001};
const ItemPlace kTable{Kind::CookTable, 1001};

// A census of items 1.. of kind 1, each at the place given (none: held nowhere).
struct Census {
    ItemCensus census;
    Census& Item(ObjectId id, std::optional<ItemPlace> place, bool flying = false) {
        census.handedOut.push_back({id, 1, flying});
        if (place) census.holdings.push_back({id, *place});
        return *this;
    }
    Census& AlsoAt(ObjectId id, ItemPlace place) {
        census.holdings.push_back({id, place});
        return *this;
    }
    Census& TrashBound(ObjectId id) {
        census.trashBound.push_back(id);
        return *this;
    }
    Census& StationBound(ObjectId id) {
        census.stationBound.push_back(id);
        return *this;
    }
    Census& WorkerDropped(int32_t kind, int32_t count) {
        census.workerDropsByKind[kind] = count;
        return *this;
    }
    Census& OfKind(ObjectId id, int32_t kind) {
        for (ItemCensus::Item& item : census.handedOut)
            if (item.id == id) item.kind = kind;
        return *this;
    }
};

struct World {
    std::set<ObjectId> destroyed;
    ItemLedger ledger;
    std::optional<std::string> Check(const Census& c) {
        return ledger.Check(c.census, [this](ObjectId id) { return !destroyed.contains(id); });
    }
};

TEST(ItemLedger, AnItemsWholeLifeFromTheBucketToAPayingCustomerHolds) {
    World w;
    // Caught: created on its way to the bucket (listed there at once), lands, is taken, stocked, bought.
    EXPECT_EQ(w.Check(Census().Item(1, kBucket, true)), std::nullopt);
    EXPECT_EQ(w.Check(Census().Item(1, kBucket)), std::nullopt);
    EXPECT_EQ(w.Check(Census().Item(1, kPlayer, true)), std::nullopt);
    EXPECT_EQ(w.Check(Census().Item(1, kRack)), std::nullopt);
    EXPECT_EQ(w.Check(Census().Item(1, kCustomer)), std::nullopt);
    // The customer leaves: the item goes back to the pool (still an object, no longer handed out).
    EXPECT_EQ(w.Check(Census()), std::nullopt);
    EXPECT_EQ(w.ledger.Created(), 1);
    EXPECT_EQ(w.ledger.Returned(), 1);
    // Handed out again, it counts as a new use of the same object.
    EXPECT_EQ(w.Check(Census().Item(1, kBucket, true)), std::nullopt);
    EXPECT_EQ(w.ledger.Created(), 2);
}

TEST(ItemLedger, ItemsDestroyedThroughTheTrashCanAreAccountedFor) {
    World w;
    EXPECT_EQ(w.Check(Census().Item(1, kPlayer).Item(2, kPlayer)), std::nullopt);
    // The player at the can: its load may be destroyed on the spot; item 1 is on its way in.
    EXPECT_EQ(w.Check(Census().Item(1, kTrash, true).TrashBound(1).Item(2, kPlayer).TrashBound(2)),
              std::nullopt);
    w.destroyed = {1, 2};
    EXPECT_EQ(w.Check(Census()), std::nullopt);
    EXPECT_EQ(w.ledger.Trashed(), 2);
    EXPECT_EQ(w.ledger.InPlay(), 0u);
}

TEST(ItemLedger, ItemsLeavePlaySoldUsedDroppedOrDumpedAndTheCountsAddUp) {
    World w;
    // 1 and 2 end with customers; 3 in a slot, used by the pot; 4 handed over and used in one frame by
    // the player in the ingredient area; 5 given up by a worker; 6 dumped; 7 stays on the table; 8 a dish.
    Census all = Census()
                     .Item(1, kCustomer)
                     .Item(2, kCustomer)
                     .Item(3, kSlot)
                     .Item(4, kPlayer)
                     .StationBound(4)
                     .Item(5, kWorker)
                     .Item(6, kPlayer)
                     .TrashBound(6)
                     .Item(7, kTable)
                     .OfKind(7, 3)
                     .Item(8, kCustomer)
                     .OfKind(8, 3);
    ASSERT_EQ(w.Check(all), std::nullopt);
    w.destroyed = {6};
    ASSERT_EQ(w.Check(Census().Item(7, kTable).OfKind(7, 3)), std::nullopt);
    const ItemLedger& l = w.ledger;
    EXPECT_EQ(l.Sold(), 3);
    EXPECT_EQ(l.SoldOf(3), 1) << "the dish";
    EXPECT_EQ(l.Used(), 2);
    EXPECT_EQ(l.Dropped(), 1);
    EXPECT_EQ(l.Trashed(), 1);
    EXPECT_EQ(l.InPlay(), 1u);
    EXPECT_EQ(l.Created(), 8);
    EXPECT_EQ(l.CreatedOf(3), 2);
    EXPECT_EQ(l.Created(),
              l.Sold() + l.Used() + l.Dropped() + l.Trashed() + static_cast<int64_t>(l.InPlay()));
}

TEST(ItemLedger, NamesTheItemAndThePlacesOfEachBrokenRule) {
    struct Case {
        const char* what;
        Census before;
        Census now;
        std::set<ObjectId> destroyed;
        const char* broken;  // the message, or a part of it
    };
    const Case cases[] = {
        {"held nowhere, not flying",
         Census().Item(1, kRack),
         Census().Item(1, std::nullopt),
         {},
         "item 1 (kind 1) is held nowhere and not in flight (last seen in rack 1)"},
        {"in two places",
         Census().Item(1, kRack),
         Census().Item(1, kRack).AlsoAt(1, kCustomer),
         {},
         "item 1 (kind 1) is in two places: rack 1 and customer 2"},
        {"destroyed away from the trash can",
         Census().Item(1, kBucket),
         Census(),
         {1},
         "item 1 (kind 1) was destroyed away from the trash can (last seen in the bucket of fish room 101)"},
        {"back in the pool from a rack",
         Census().Item(1, kRack),
         Census(),
         {},
         "item 1 (kind 1) went back to the item pool from rack 1"},
        {"back in the pool from the player's hands away from a station",
         Census().Item(1, kPlayer),
         Census(),
         {},
         "item 1 (kind 1) went back to the item pool from the player's load"},
        {"back in the pool from a station's table",
         Census().Item(1, kTable),
         Census(),
         {},
         "went back to the item pool from the table of cooking station 1001"},
        {"back in the pool on its way, never held",
         Census().Item(1, std::nullopt, true),
         Census(),
         {},
         "item 1 (kind 1) went back to the item pool from its flight, never held"},
        {"back in the pool while still held",
         Census().Item(1, kPlayer),
         Census().AlsoAt(1, kPlayer),
         {},
         "item 1 (kind 1) is out of play (back in the item pool) but the player's load still holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ASSERT_EQ(w.Check(c.before), std::nullopt);
        w.destroyed = c.destroyed;
        const std::optional<std::string> broken = w.Check(c.now);
        ASSERT_TRUE(broken);
        EXPECT_NE(broken->find(c.broken), std::string::npos) << *broken;
    }
}

// A worker that takes an item from a bucket and drops it at a station within one frame is never read with
// it in its load: the drop the game told covers that many items of its kind, and no more.
TEST(ItemLedger, ADropToldByAWorkerCoversAsManyItemsFromABucketOfItsKind) {
    World told;
    ASSERT_EQ(told.Check(Census().Item(1, kBucket).Item(2, kBucket)), std::nullopt);
    EXPECT_EQ(told.Check(Census().WorkerDropped(1, 2)), std::nullopt);
    EXPECT_EQ(told.ledger.Dropped(), 2);

    World fewer;
    ASSERT_EQ(fewer.Check(Census().Item(1, kBucket).Item(2, kBucket)), std::nullopt);
    const std::optional<std::string> broken = fewer.Check(Census().WorkerDropped(1, 1));
    ASSERT_TRUE(broken) << "one drop told, two items gone";
    EXPECT_NE(broken->find("went back to the item pool from the bucket of fish room 101"), std::string::npos)
        << *broken;

    World otherKind;
    ASSERT_EQ(otherKind.Check(Census().Item(1, kBucket)), std::nullopt);
    EXPECT_TRUE(otherKind.Check(Census().WorkerDropped(2, 1))) << "a drop of another kind covers nothing";
}

TEST(ItemLedger, UnreadHoldersSilenceOnlyTheRulesTheyWouldFalsify) {
    World w;
    Census now = Census().Item(1, std::nullopt);
    now.census.everyHolderRead = false;  // a bucket it cannot see may hold it
    EXPECT_EQ(w.Check(now), std::nullopt);
    Census doubled = Census().Item(1, kRack).AlsoAt(1, kCustomer);
    doubled.census.everyHolderRead = false;
    EXPECT_TRUE(w.Check(doubled)) << "two places seen are two places";

    World unseenTrash;
    ASSERT_EQ(unseenTrash.Check(Census().Item(1, kPlayer)), std::nullopt);
    unseenTrash.destroyed = {1};
    Census gone;
    gone.census.trashCanRead = false;  // it may have been dumped there
    EXPECT_EQ(unseenTrash.Check(gone), std::nullopt);
    EXPECT_EQ(unseenTrash.ledger.Trashed(), 1);
}

}  // namespace
