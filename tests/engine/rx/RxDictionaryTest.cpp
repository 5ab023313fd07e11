// Dictionary: insertion-ordered iteration and change notifications.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/Bag.h"
#include "engine/rx/Dictionary.h"

namespace eng::rx {
namespace {

using Strings = std::vector<std::string>;
using Dict = Dictionary<std::string, int>;

struct Recorder {
    Strings log;
    Bag bag;
    explicit Recorder(const Dict& d) {
        d.ObserveAdd([this](const std::string& k, int v) {
             log.push_back("add " + k + "=" + std::to_string(v));
         }).AddTo(bag);
        d.ObserveRemove([this](const std::string& k, int v) {
             log.push_back("remove " + k + "=" + std::to_string(v));
         }).AddTo(bag);
        d.ObserveReplace([this](const std::string& k, int o, int n) {
             log.push_back("replace " + k + " " + std::to_string(o) + "->" + std::to_string(n));
         }).AddTo(bag);
        d.ObserveReset([this] { log.push_back("reset"); }).AddTo(bag);
        d.ObserveCountChanged([this](std::size_t n) {
             log.push_back("count " + std::to_string(n));
         }).AddTo(bag);
    }
};

// Writes the entries as key=value in iteration order, so a single comparison covers keys, values
// and positions.
Strings Order(const Dict& d) {
    Strings out;
    for (const auto& [key, value] : d) out.push_back(key + "=" + std::to_string(value));
    return out;
}

struct Step {
    std::function<bool(Dict&)> op;
    // Set and Clear rows carry true because their ops return it regardless; only Add and Remove
    // report a result of their own.
    bool succeeds;
    Strings events;
    Strings orderAfter;
};

std::function<bool(Dict&)> AddOp(std::string k, int v) {
    // Captures by copy, since the returned function outlives the parameters k and v.
    return [=](Dict& d) { return d.Add(k, v); };
}
std::function<bool(Dict&)> SetOp(std::string k, int v) {
    return [=](Dict& d) {
        d.Set(k, v);
        return true;
    };
}
std::function<bool(Dict&)> RemoveOp(std::string k) {
    return [=](Dict& d) { return d.Remove(k); };
}

TEST(RxDictionary, IteratesInInsertionOrderAndNotifiesEachChange) {
    // One dictionary runs through all the rows, so each builds on the order the row before left.
    // Add refuses a key that is present, whereas Set replaces its value and notifies even when it
    // is equal, as in 5->5.
    const Step steps[] = {
        {AddOp("fish", 1), true, {"add fish=1", "count 1"}, {"fish=1"}},
        {SetOp("wood", 2), true, {"add wood=2", "count 2"}, {"fish=1", "wood=2"}},
        {AddOp("clam", 3), true, {"add clam=3", "count 3"}, {"fish=1", "wood=2", "clam=3"}},
        {AddOp("fish", 9), false, {}, {"fish=1", "wood=2", "clam=3"}},
        {SetOp("fish", 5), true, {"replace fish 1->5"}, {"fish=5", "wood=2", "clam=3"}},
        {SetOp("fish", 5), true, {"replace fish 5->5"}, {"fish=5", "wood=2", "clam=3"}},
        {RemoveOp("fish"), true, {"remove fish=5", "count 2"}, {"wood=2", "clam=3"}},
        {RemoveOp("fish"), false, {}, {"wood=2", "clam=3"}},
        {AddOp("fish", 7), true, {"add fish=7", "count 3"}, {"wood=2", "clam=3", "fish=7"}},  // at the end
        {SetOp("clam", 4), true, {"replace clam 3->4"}, {"wood=2", "clam=4", "fish=7"}},  // keeps its place
        {[](Dict& d) {
             d.Clear();
             return true;
         },
         true,
         {"reset", "count 0"},
         {}},
        {[](Dict& d) {
             // Clearing an empty dictionary still reports reset, but no count, because 0 did not
             // change.
             d.Clear();
             return true;
         },
         true,
         {"reset"},
         {}},
    };
    Dict dict;
    Recorder recorder(dict);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        recorder.log.clear();
        EXPECT_EQ(steps[i].op(dict), steps[i].succeeds);
        EXPECT_EQ(recorder.log, steps[i].events);
        EXPECT_EQ(Order(dict), steps[i].orderAfter);
        EXPECT_EQ(dict.Count(), steps[i].orderAfter.size());
    }
}

TEST(RxDictionary, LookupsFollowRemovalsThatShiftEntries) {
    Dict dict;
    for (int i = 0; i < 6; ++i) dict.Set("k" + std::to_string(i), i);
    // The two removals leave k0, k2, k4, k5, so k5 goes from position 5 to position 3. A lookup
    // that kept the old positions would then miss or return a neighbour.
    dict.Remove("k1");
    dict.Remove("k3");
    // No entry holds -1, so a lookup that leaves value unwritten cannot pass for a hit.
    int value = -1;
    for (int i : {0, 2, 4, 5}) {
        const std::string key = "k" + std::to_string(i);
        ASSERT_TRUE(dict.ContainsKey(key));
        ASSERT_NE(dict.Find(key), nullptr);
        EXPECT_EQ(*dict.Find(key), i);
        EXPECT_TRUE(dict.TryGetValue(key, value));
        EXPECT_EQ(value, i);
    }
    EXPECT_FALSE(dict.ContainsKey("k1"));
    EXPECT_EQ(dict.Find("k3"), nullptr);
    // Set back to -1 to show that a failed TryGetValue leaves the caller's variable alone.
    value = -1;
    EXPECT_FALSE(dict.TryGetValue("k3", value));
    EXPECT_EQ(value, -1);
    dict.Set("k4", 40);  // replacing after the shift hits the right entry
    EXPECT_EQ(Order(dict), (Strings{"k0=0", "k2=2", "k4=40", "k5=5"}));
}

TEST(RxDictionary, ChangesMadeInsideNotificationsArriveInOrder) {
    Dict dict;
    // Recorders on both sides of the reacting observer have to log the same sequence, whichever of
    // them is called first.
    Recorder early(dict);
    Subscription reaction = dict.ObserveAdd([&](const std::string& k, int) {
        // Setting paid is an add as well and comes back here; the key test keeps it from reacting
        // to itself.
        if (k == "order") {
            dict.Remove("stock");
            dict.Set("paid", 1);
        }
    });
    Recorder late(dict);
    dict.Set("stock", 3);
    // Drops the add and count that came from putting stock in, so the logs hold only what setting
    // order causes.
    early.log.clear();
    late.log.clear();

    dict.Set("order", 2);
    // Each count belongs to its own change and is not the final size: stock and order make 2,
    // removing stock gives 1, adding paid gives 2 again.
    const Strings expected{"add order=2", "count 2", "remove stock=3", "count 1", "add paid=1", "count 2"};
    EXPECT_EQ(early.log, expected);
    EXPECT_EQ(late.log, expected);
    EXPECT_EQ(Order(dict), (Strings{"order=2", "paid=1"}));
}

}  // namespace
}  // namespace eng::rx
