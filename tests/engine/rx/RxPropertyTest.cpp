// Property values: notify on change only, forced notification, the initial call.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/rx/Property.h"

namespace eng::rx {
namespace {

template <class T>
struct SetStep {
    // Each step is judged against the value the step before left, not against the initial one.
    T value;
    bool notifies;
};

// Sets each value in turn and checks that exactly the changing ones reach a subscriber.
template <class T>
void ExpectNotifiesOnChangeOnly(T initial, const std::vector<SetStep<T>>& steps) {
    Property<T> property{initial};
    std::vector<T> seen;
    // The true skips the initial call, so seen starts empty and holds nothing but what SetValue
    // sends.
    Subscription sub = property.Subscribe([&](const T& v) { seen.push_back(v); }, true);
    std::vector<T> expected;
    for (const SetStep<T>& step : steps) {
        property.SetValue(step.value);
        if (step.notifies) expected.push_back(step.value);
        // Checked for silent steps too: the property must hold the value whether or not it
        // notified.
        EXPECT_EQ(property.Value(), step.value);
    }
    EXPECT_EQ(seen, expected);
}

TEST(RxProperty, NotifiesOnlyWhenTheValueChanges) {
    // The type is spelled out because T cannot be deduced from the nested braces.
    ExpectNotifiesOnChangeOnly<int>(0, {{0, false}, {1, true}, {1, false}, {2, true}, {0, true}, {0, false}});
    // "go" + "ld" builds a separate string with the same text as "gold", so it stays silent only
    // if the contents are compared.
    ExpectNotifiesOnChangeOnly<std::string>(
        "", {{"", false}, {"gold", true}, {std::string("go") + "ld", false}, {"Gold", true}, {"", true}});
}

TEST(RxProperty, ForcedNotifyRepeatsAnEqualValue) {
    Property<std::string> name{"otter"};
    std::vector<std::string> seen;
    Subscription sub = name.Subscribe([&](const std::string& v) { seen.push_back(v); }, true);
    // Equal to the initial value, so a plain SetValue would stay silent here.
    name.SetValueAndForceNotify("otter");
    name.SetValueAndForceNotify("otter");
    name.SetValueAndForceNotify("seal");
    EXPECT_EQ(seen, (std::vector<std::string>{"otter", "otter", "seal"}));
}

TEST(RxProperty, SubscribeCallsAtOnceUnlessSkipped) {
    Property<int> money{7};
    std::vector<std::pair<char, int>> seen;
    Subscription a = money.Subscribe([&](int v) { seen.emplace_back('a', v); });
    Subscription b = money.Subscribe([&](int v) { seen.emplace_back('b', v); }, true);
    EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'a', 7}}));
    money.SetValue(8);
    EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'a', 7}, {'a', 8}, {'b', 8}}));
}

// Gives false rather than a compile error when P has no usable SetValue, which lets the
// static_assert below state that the view lacks one.
template <class P>
concept CanSet = requires(P& p) {
    p.SetValue(1);
};

TEST(RxProperty, ReadOnlyViewCanWatchButNotSet) {
    Property<int> level{1};
    // A reference to the same object, not a copy, so values set through level are seen here.
    ReadOnlyProperty<int>& view = level;
    int last = 0;
    Subscription sub = view.Subscribe([&](int v) { last = v; });
    level.SetValue(4);
    EXPECT_EQ(view.Value(), 4);
    EXPECT_EQ(last, 4);
    static_assert(CanSet<Property<int>> && !CanSet<ReadOnlyProperty<int>>);
}

TEST(RxProperty, MovingCarriesSubscribers) {
    std::vector<Property<int>> slots;
    std::vector<int> seen;
    slots.emplace_back(0);
    Subscription sub = slots[0].Subscribe([&](int v) { seen.push_back(v); }, true);
    // Growing the vector moves slots[0] to new storage while sub still refers to the subscription
    // made before the move.
    for (int i = 0; i < 8; ++i) slots.emplace_back(i);  // forces reallocation
    slots[0].SetValue(5);
    // Exactly one 5 means that the moves neither lost the callback nor called it, and that the
    // values of the other slots did not reach it.
    EXPECT_EQ(seen, (std::vector<int>{5}));
    EXPECT_TRUE(sub.IsActive());
}

}  // namespace
}  // namespace eng::rx
