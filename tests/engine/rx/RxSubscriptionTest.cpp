// Handle ownership: RAII disposal, moves, bags, and handles outliving their sources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Bag.h"
#include "engine/rx/Collection.h"
#include "engine/rx/Dictionary.h"
#include "engine/rx/Property.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Timers.h"

namespace eng::rx {
namespace {

TEST(RxSubscription, DestroyingOrDisposingTheHandleUnsubscribes) {
    Subject<int> subject;
    int calls = 0;
    {
        // The inner block ends the handle's life before the second OnNext, so calls stays at 1
        // through destruction alone, with no Dispose call.
        Subscription scoped = subject.Subscribe([&](int) { ++calls; });
        subject.OnNext(1);
    }
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);

    Subscription sub = subject.Subscribe([&](int) { ++calls; });
    EXPECT_TRUE(sub.IsActive());
    sub.Dispose();
    // Disposing twice is part of the contract: the second call finds nothing left to release and
    // changes nothing.
    sub.Dispose();
    EXPECT_FALSE(sub.IsActive());
    subject.OnNext(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubscription, MoveTransfersAndAssignmentDisposesThePrevious) {
    Signal signal;
    std::vector<std::string> log;
    Subscription first = signal.Subscribe([&] { log.push_back("first"); });
    Subscription moved = std::move(first);
    // If the move had left first still tied to the subscription, this would unsubscribe it and the
    // next OnNext would log nothing.
    first.Dispose();  // the moved-from handle holds nothing
    signal.OnNext();

    // The right-hand side subscribes before the assignment releases the old handle, so both
    // observers exist for a moment. The final count of 1 shows that the replaced one is gone.
    moved = signal.Subscribe([&] { log.push_back("second"); });  // drops "first"
    signal.OnNext();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(signal.ObserverCount(), 1u);
}

TEST(RxSubscription, BagClearsOnClearAndOnDestruction) {
    Property<int> value{0};
    int calls = 0;
    auto bag = std::make_unique<Bag>();
    // With true as the second argument the callback does not run at subscription: calls is still 0
    // here and reaches 2 through SetValue(1) alone.
    value.Subscribe([&](int) { ++calls; }, true).AddTo(*bag);
    bag->Add(value.Subscribe([&](int) { ++calls; }, true));
    EXPECT_EQ(bag->Count(), 2u);
    value.SetValue(1);
    EXPECT_EQ(calls, 2);

    bag->Clear();
    value.SetValue(2);
    EXPECT_EQ(calls, 2);

    // A cleared bag can be filled again. Here its destructor, run by reset, has to unsubscribe.
    value.Subscribe([&](int) { ++calls; }, true).AddTo(*bag);
    bag.reset();
    value.SetValue(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(value.HasObservers());
}

TEST(RxSubscription, BagClearedFromInsideOneOfItsCallbacks) {
    Subject<int> subject;
    Bag bag;
    std::vector<std::string> log;
    subject
        .Subscribe([&](int) {
            log.push_back("a");
            // Clear runs while the subject is still delivering. It ends the running callback's own
            // subscription and that of "b", which comes later in the same delivery and must be
            // skipped.
            bag.Clear();
        })
        .AddTo(bag);
    subject.Subscribe([&](int) { log.push_back("b"); }).AddTo(bag);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(bag.Empty());
}

// Each source is destroyed first; disposing the handle (or its bag) afterwards must be harmless.
TEST(RxSubscription, HandlesOutliveTheirSources) {
    // Declared outside the block so that the handles outlive all five sources.
    Bag bag;
    Subscription last;
    {
        Subject<int> subject;
        Signal signal;
        Property<std::string> property{"x"};
        Collection<int> collection;
        Dictionary<int, int> dictionary;
        subject.Subscribe([](int) {}).AddTo(bag);
        signal.Subscribe([] {}).AddTo(bag);
        property.Subscribe([](const std::string&) {}).AddTo(bag);
        collection.ObserveAdd([](std::size_t, int) {}).AddTo(bag);
        dictionary.ObserveCountChanged([](std::size_t) {}).AddTo(bag);
        last = property.Subscribe([](const std::string&) {});
        EXPECT_TRUE(last.IsActive());
    }
    EXPECT_FALSE(last.IsActive());
    last.Dispose();
    bag.Clear();

    Subscription timer = Timer(1.0, [] {});
    // Timers have no source object to destroy, so the reset takes that role.
    Timers::ResetForTests();
    EXPECT_FALSE(timer.IsActive());
    timer.Dispose();
}

}  // namespace
}  // namespace eng::rx
