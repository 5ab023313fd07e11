// Dispatch rules shared by every observable: order, snapshot, disposal and subscription during a
// dispatch, re-entrant sets, owners destroyed mid-dispatch, and no copying while dispatching.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Collection.h"
#include "engine/rx/Property.h"
#include "engine/rx/Subject.h"

namespace eng::rx {
namespace {

const char kNames[] = "ABCD";

// Lets one table run against both a Property (skipping the initial call) and a Subject.
struct Source {
    std::function<Subscription(std::function<void(const int&)>)> subscribe;
    std::function<void(int)> emit;
};

std::vector<Source> BothKinds(Property<int>& property, Subject<int>& subject) {
    return {{[&](auto fn) { return property.Subscribe(std::move(fn), true); },
             [&](int v) { property.SetValue(v); }},
            {[&](auto fn) { return subject.Subscribe(std::move(fn)); }, [&](int v) { subject.OnNext(v); }}};
}

struct DisposeCase {
    int disposer;
    int target;
    std::string afterFirst;   // log of the dispatch in which the disposal happens
    std::string afterSecond;  // log of the next one
};

TEST(RxDispatch, DisposalDuringDispatch) {
    const DisposeCase cases[] = {
        {0, 1, "A1 C1 ", "A2 C2 "},     // a later subscriber is skipped at once
        {1, 0, "A1 B1 C1 ", "B2 C2 "},  // an earlier one has already run
        {0, 0, "A1 B1 C1 ", "B2 C2 "},  // disposing oneself
        {2, 1, "A1 B1 C1 ", "A2 C2 "}, {1, 2, "A1 B1 ", "A2 B2 "},
    };
    for (const DisposeCase& c : cases) {
        Property<int> property{0};
        Subject<int> subject;
        for (Source& source : BothKinds(property, subject)) {
            SCOPED_TRACE(testing::Message() << kNames[c.disposer] << " disposes " << kNames[c.target]);
            std::string log;
            std::array<Subscription, 3> subs;
            for (int i = 0; i < 3; ++i)
                subs[i] = source.subscribe([&, i](const int& v) {
                    log += kNames[i] + std::to_string(v) + " ";
                    if (v == 1 && i == c.disposer) subs[c.target].Dispose();
                });
            source.emit(1);
            EXPECT_EQ(log, c.afterFirst);
            log.clear();
            source.emit(2);
            EXPECT_EQ(log, c.afterSecond);
        }
    }
}

TEST(RxDispatch, SubscriberAddedDuringDispatchWaitsForTheNextOne) {
    Property<int> property{0};
    std::string log;
    Subscription late;
    Subscription a = property.Subscribe(
        [&](int v) {
            log += "A" + std::to_string(v) + " ";
            if (v == 1) late = property.Subscribe([&](int w) { log += "D" + std::to_string(w) + " "; });
        },
        true);
    Subscription b = property.Subscribe([&](int v) { log += "B" + std::to_string(v) + " "; }, true);
    property.SetValue(1);
    EXPECT_EQ(log, "A1 D1 B1 ");  // D gets its own initial call only
    log.clear();
    property.SetValue(2);
    EXPECT_EQ(log, "A2 B2 D2 ");

    Subject<int> subject;
    log.clear();
    Subscription sa = subject.Subscribe([&](int v) {
        log += "A" + std::to_string(v) + " ";
        if (v == 1) late = subject.Subscribe([&](int w) { log += "D" + std::to_string(w) + " "; });
    });
    Subscription sb = subject.Subscribe([&](int v) { log += "B" + std::to_string(v) + " "; });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, "A1 B1 A2 B2 D2 ");
}

struct NestedRule {
    int who;
    int onValue;
    int setTo;
};
struct NestedCase {
    std::vector<NestedRule> rules;
    std::string log;
};

// A set from inside a callback is delivered to everyone at once; the superseded outer dispatch
// stops, so nobody sees an older value after a newer one.
TEST(RxDispatch, NestedPropertySetsDeliverTheFinalValueLast) {
    const NestedCase cases[] = {
        {{{0, 1, 2}}, "A1 A2 B2 C2 "},       {{{1, 1, 2}}, "A1 B1 A2 B2 C2 "},
        {{{2, 1, 2}}, "A1 B1 C1 A2 B2 C2 "}, {{{0, 1, 2}, {1, 2, 3}}, "A1 A2 B2 A3 B3 C3 "},
        {{{1, 1, 1}}, "A1 B1 C1 "},  // setting the same value is no change
    };
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(c.log);
        Property<int> property{0};
        std::string log;
        std::array<int, 3> last{};
        std::array<Subscription, 3> subs;
        for (int i = 0; i < 3; ++i)
            subs[i] = property.Subscribe(
                [&, i](int v) {
                    log += kNames[i] + std::to_string(v) + " ";
                    last[i] = v;
                    for (const NestedRule& r : c.rules)
                        if (r.who == i && r.onValue == v) property.SetValue(r.setTo);
                },
                true);
        property.SetValue(1);
        EXPECT_EQ(log, c.log);
        for (int seen : last) EXPECT_EQ(seen, property.Value());
    }
}

TEST(RxDispatch, SetDuringTheInitialCallReachesTheNewSubscriberToo) {
    Property<int> property{0};
    std::string log;
    Subscription a = property.Subscribe([&](int v) { log += "A" + std::to_string(v) + " "; }, true);
    Subscription d = property.Subscribe([&](int v) {
        log += "D" + std::to_string(v) + " ";
        if (v == 0) property.SetValue(5);
    });
    EXPECT_EQ(log, "D0 A5 D5 ");
}

// Events are not superseded: a nested OnNext is delivered depth first, then the outer one resumes.
TEST(RxDispatch, NestedSubjectEventsAreDeliveredDepthFirst) {
    Subject<int> subject;
    std::string log;
    Subscription a = subject.Subscribe([&](int v) {
        log += "A" + std::to_string(v) + " ";
        if (v == 1) subject.OnNext(2);
    });
    Subscription b = subject.Subscribe([&](int v) { log += "B" + std::to_string(v) + " "; });
    subject.OnNext(1);
    EXPECT_EQ(log, "A1 A2 B2 B1 ");
}

TEST(RxDispatch, OwnerDestroyedByACallbackStopsTheDispatch) {
    std::string log;
    auto property = std::make_unique<Property<std::string>>("a");
    Subscription first = property->Subscribe(
        [&](const std::string& v) {
            log += "A" + v + " ";
            property.reset();
        },
        true);
    Subscription second = property->Subscribe([&](const std::string& v) { log += "B" + v + " "; }, true);
    property->SetValue("b");
    EXPECT_EQ(log, "Ab ");
    EXPECT_FALSE(second.IsActive());

    auto subject = std::make_unique<Signal>();
    Subscription s1 = subject->Subscribe([&] { subject.reset(); });
    Subscription s2 = subject->Subscribe([&] { log += "late"; });
    subject->OnNext();
    EXPECT_EQ(log, "Ab ");

    auto list = std::make_unique<Collection<int>>();
    Subscription c1 = list->ObserveAdd([&](std::size_t, int) {
        list->Add(9);  // queued behind this notification, then dropped with the list
        list.reset();
    });
    Subscription c2 = list->ObserveCountChanged([&](std::size_t) { log += "count"; });
    list->Add(1);
    EXPECT_EQ(log, "Ab ");
}

struct Counted {
    static inline int copies = 0;
    int value = 0;
    explicit Counted(int v) : value(v) {}
    Counted(const Counted& o) : value(o.value) { ++copies; }
    Counted(Counted&&) noexcept = default;
    Counted& operator=(const Counted& o) {
        value = o.value;
        ++copies;
        return *this;
    }
    Counted& operator=(Counted&&) noexcept = default;
    bool operator==(const Counted& o) const { return value == o.value; }
};

struct CountingCallback {
    int* copies;
    int* calls;
    CountingCallback(int* copies_, int* calls_) : copies(copies_), calls(calls_) {}
    CountingCallback(const CountingCallback& o) : copies(o.copies), calls(o.calls) { ++*copies; }
    CountingCallback(CountingCallback&&) noexcept = default;
    template <class... A>
    void operator()(const A&...) const {
        ++*calls;
    }
};

// Copying values or callbacks per dispatch would allocate every frame for strings, big integers and
// capturing lambdas.
TEST(RxDispatch, DispatchCopiesNeitherValuesNorCallbacks) {
    int callbackCopies = 0;
    int calls = 0;
    Property<Counted> property{Counted(0)};
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i)
        subs.push_back(property.Subscribe(CountingCallback(&callbackCopies, &calls), true));
    const int copiesAfterSubscribing = callbackCopies;
    Counted::copies = 0;
    for (int v = 1; v <= 4; ++v) property.SetValue(Counted(v));
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(Counted::copies, 0);
    EXPECT_EQ(callbackCopies, copiesAfterSubscribing);

    // A collection copies a value only for a kind of change someone observes, once for all of them.
    Collection<Counted> list;
    Counted::copies = 0;
    list.Add(Counted(1));
    EXPECT_EQ(Counted::copies, 0);
    for (int i = 0; i < 3; ++i) subs.push_back(list.ObserveAdd(CountingCallback(&callbackCopies, &calls)));
    calls = 0;
    list.Add(Counted(2));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Counted::copies, 1);
}

}  // namespace
}  // namespace eng::rx
