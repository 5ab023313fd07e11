// Collection changes and their notifications, including changes made from inside a notification.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rx/Bag.h"
#include "engine/rx/Collection.h"

namespace eng::rx {
namespace {

using Strings = std::vector<std::string>;

// Logs every notification of a collection as one line.
struct Recorder {
    // The callbacks capture this, so a recorder has to stay where it was built for as long as they
    // are subscribed.
    Strings log;
    // Declared after log, so it is destroyed before the strings its callbacks append to.
    Bag bag;
    explicit Recorder(const Collection<std::string>& c) {
        auto num = [](std::size_t n) { return std::to_string(n); };
        c.ObserveAdd([this, num](std::size_t i, const std::string& v) {
             log.push_back("add " + num(i) + " " + v);
         }).AddTo(bag);
        c.ObserveRemove([this, num](std::size_t i, const std::string& v) {
             log.push_back("remove " + num(i) + " " + v);
         }).AddTo(bag);
        c.ObserveReplace([this, num](std::size_t i, const std::string& o, const std::string& n) {
             log.push_back("replace " + num(i) + " " + o + " " + n);
         }).AddTo(bag);
        c.ObserveMove([this, num](std::size_t from, std::size_t to, const std::string& v) {
             log.push_back("move " + num(from) + " " + num(to) + " " + v);
         }).AddTo(bag);
        c.ObserveReset([this] { log.push_back("reset"); }).AddTo(bag);
        c.ObserveCountChanged([this, num](std::size_t n) { log.push_back("count " + num(n)); }).AddTo(bag);
    }
};

// A refused change is a row with succeeds false, no events and the contents of the row before.
struct Step {
    std::function<bool(Collection<std::string>&)> op;
    bool succeeds;
    Strings events;
    Strings contentsAfter;
};

TEST(RxCollection, EachChangeNotifiesWithIndicesAfterTheChange) {
    using C = Collection<std::string>;
    // The rows share one list, so each starts from the contents the row before left; a row put in
    // between changes what the later ones must expect. Move's target is the index once the element
    // has been taken out: Move(0, 2) on z, y, b gives y, b, z.
    const Step steps[] = {
        {[](C& c) {
             c.Add("a");
             return true;
         },
         true,
         {"add 0 a", "count 1"},
         {"a"}},
        {[](C& c) {
             c.Add("b");
             return true;
         },
         true,
         {"add 1 b", "count 2"},
         {"a", "b"}},
        {[](C& c) { return c.Insert(0, "z"); }, true, {"add 0 z", "count 3"}, {"z", "a", "b"}},
        {[](C& c) { return c.SetAt(1, "y"); }, true, {"replace 1 a y"}, {"z", "y", "b"}},
        {[](C& c) { return c.SetAt(1, "y"); }, true, {"replace 1 y y"}, {"z", "y", "b"}},
        {[](C& c) { return c.Move(0, 2); }, true, {"move 0 2 z"}, {"y", "b", "z"}},
        {[](C& c) { return c.Move(2, 0); }, true, {"move 2 0 z"}, {"z", "y", "b"}},
        {[](C& c) { return c.RemoveAt(1); }, true, {"remove 1 y", "count 2"}, {"z", "b"}},
        {[](C& c) { return c.Remove("b"); }, true, {"remove 1 b", "count 1"}, {"z"}},
        {[](C& c) { return c.Remove("q"); }, false, {}, {"z"}},
        {[](C& c) { return c.RemoveAt(1); }, false, {}, {"z"}},
        {[](C& c) { return c.Insert(2, "q"); }, false, {}, {"z"}},
        {[](C& c) { return c.SetAt(1, "q"); }, false, {}, {"z"}},
        {[](C& c) { return c.Move(0, 1); }, false, {}, {"z"}},
        {[](C& c) {
             c.Clear();
             return true;
         },
         true,
         {"reset", "count 0"},
         {}},
        {[](C& c) {
             // The list is already empty here: reset is still reported, but no count, since 0
             // stays 0.
             c.Clear();
             return true;
         },
         true,
         {"reset"},
         {}},
    };
    C list;
    Recorder recorder(list);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        recorder.log.clear();
        EXPECT_EQ(steps[i].op(list), steps[i].succeeds);
        EXPECT_EQ(recorder.log, steps[i].events);
        EXPECT_EQ(list.Items(), steps[i].contentsAfter);
        EXPECT_EQ(list.Count(), steps[i].contentsAfter.size());
    }
}

// Keeps its own copy of the list from notifications alone.
struct Mirror {
    // Starts from the current items, so it can join a list that is not empty. It has no handler
    // for moves and stays in step only where the test makes none.
    Strings items;
    Bag bag;
    explicit Mirror(const Collection<std::string>& c) : items(c.Items()) {
        c.ObserveAdd([this](std::size_t i, const std::string& v) {
             // An index equal to the size is an append. A failed ASSERT leaves only this callback,
             // so a bad index is reported without touching items, and the test goes on.
             ASSERT_LE(i, items.size());
             items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), v);
         }).AddTo(bag);
        c.ObserveRemove([this](std::size_t i, const std::string& v) {
             ASSERT_LT(i, items.size());
             // The value must match the one at that index in the copy; a notification delivered
             // out of turn shows up here, even if the final contents happen to agree.
             EXPECT_EQ(items[i], v);
             items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
         }).AddTo(bag);
        c.ObserveReplace([this](std::size_t i, const std::string& o, const std::string& n) {
             ASSERT_LT(i, items.size());
             EXPECT_EQ(items[i], o);
             items[i] = n;
         }).AddTo(bag);
        c.ObserveReset([this] { items.clear(); }).AddTo(bag);
    }
};

// A notification that changes the list again must not reach later observers ahead of the change it
// reacts to, or an index-based mirror falls out of step.
TEST(RxCollection, ChangesMadeInsideNotificationsArriveInOrder) {
    Collection<std::string> list{Strings{"a", "b", "c"}};
    // One mirror subscribes before the reacting observers and one after them, because only an
    // observer behind them could see the nested changes ahead of the change that caused them.
    Mirror before(list);
    Bag reactions;
    list.ObserveAdd([&](std::size_t, const std::string& v) {
            // Only x triggers the changes; the adds of y and after-a come back through this
            // observer too and must not start another round.
            if (v == "x") {
                list.RemoveAt(0);
                list.SetAt(0, "B");
            }
            // This second look at v comes after two changes to the list, so y is added only if the
            // notified value is still intact.
            if (v == "x") list.Add("y");
        })
        .AddTo(reactions);
    list.ObserveRemove([&](std::size_t, const std::string& v) {
            // Runs when the removal is delivered, by which time the list already reads B, c, x, y,
            // so index 1 lands right behind B.
            if (v == "a") list.Insert(1, "after-a");
        })
        .AddTo(reactions);
    Mirror after(list);
    Recorder recorder(list);

    list.Add("x");
    EXPECT_EQ(list.Items(), (Strings{"B", "after-a", "c", "x", "y"}));
    EXPECT_EQ(before.items, list.Items());
    EXPECT_EQ(after.items, list.Items());
    // The removal, the replacement and the add of y are all made while "add 3 x" is being
    // delivered, so they follow its count in the order made. The insert is made later, during the
    // delivery of "remove 0 a", and so comes last although its index is lower.
    EXPECT_EQ(recorder.log, (Strings{"add 3 x", "count 4", "remove 0 a", "count 3", "replace 0 b B",
                                     "add 3 y", "count 4", "add 1 after-a", "count 5"}));
}

TEST(RxCollection, ObserverAddedDuringANotificationGetsOnlyLaterChanges) {
    Collection<int> list;
    std::vector<std::string> log;
    Subscription late;
    Subscription first = list.ObserveAdd([&](std::size_t, int v) {
        log.push_back("first " + std::to_string(v));
        // Without this test the nested Add(2), which reaches this observer as well, would
        // subscribe and add again without end.
        if (v == 1) {
            late = list.ObserveAdd([&](std::size_t, int w) { log.push_back("late " + std::to_string(w)); });
            list.Add(2);
        }
    });
    list.Add(1);
    // The late observer joins while 1 is being delivered and misses it, but gets 2, which was
    // added after it subscribed.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

}  // namespace
}  // namespace eng::rx
