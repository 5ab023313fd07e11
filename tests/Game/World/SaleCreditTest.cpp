// A sale is credited exactly once, with the value of the customer that paid as it was when its service
// ended: when the floating money amount is ready, however late its template arrives, or at once when it
// cannot load at all. And a customer that is served while still walking up the queue walks out to the exit
// instead of stopping at the first exit point.
#include <ostream>
#include <string>

#include "Game/Effect/TextEffectMoney.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/BoostSystem.h"
#include "Game/World/CustomerWorldKit.h"
#include "support/Harness.h"

namespace customer_test {
namespace {

const eng::BigInteger kSale = 2 * kRedSnapperValue * kRevenuePercent / 100;

bool Queued(const CounterComponent* counter, const Consumer* c) {
    for (const eng::Ref<Consumer>& q : counter->CounterConsumerList)
        if (q.Get() == c) return true;
    return false;
}

class LateMoneyLabel : public CustomerWorld {
  protected:
    static constexpr int kLatency = 8;  // frames for every asset
    LateMoneyLabel() : CustomerWorld(WorldOptions{kLatency, false}) {}
};

TEST_F(LateMoneyLabel, TheValueIsFixedWhenTheServiceEndsAndCreditedOnceWhenTheLabelIsReady) {
    Stock(2);
    Consumer* c = Spawn(0);
    ASSERT_TRUE(RunUntilQueued(c));
    const eng::BigInteger before = Money();
    TouchCounter();
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 200));
    // The boost starts while the label is still loading: the sale was worth what it was when it was made.
    game.Root()->BoostSystem().AddBoosTime();
    EXPECT_EQ(Money(), before) << "nothing before the label is ready";
    ASSERT_TRUE(game.H().RunUntil([&] { return Money() != before; }, 2 * kLatency));
    EXPECT_EQ(Money(), before + kSale);
    auto* label = testing_support::Harness::Find<TextEffectMoney>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->MoneyText->GetText(), "114");
    game.H().RunSeconds(3.0);
    EXPECT_EQ(Money(), before + kSale) << "credited once";
}

class NoMoneyLabel : public CustomerWorld {
  protected:
    NoMoneyLabel() : CustomerWorld(WorldOptions{1, true}) {}
};

TEST_F(NoMoneyLabel, ASaleWhoseLabelCannotLoadIsCreditedOnceAtTheFailure) {
    TouchCounter();
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        Stock(2);
        Consumer* c = Spawn(0);
        ASSERT_TRUE(RunUntilQueued(c));
        const eng::BigInteger before = Money();
        ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 200));
        ASSERT_TRUE(game.H().RunUntil([&] { return Money() != before; }, 5));
        game.H().RunSeconds(1.0);
        EXPECT_EQ(Money(), before + kSale);
    }
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "failed to load the template of TextEffectMoney"));
}

// The sale value is formed from the 32-bit item values without wrapping and is never negative.
struct ValueCase {
    const char* name;
    int32_t itemValue;
    int32_t percent;
    const char* saleOfTwo;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class SaleValueBounds : public CustomerWorld, public testing::WithParamInterface<ValueCase> {
  protected:
    SaleValueBounds() : CustomerWorld(WorldOptions{1, false, GetParam().itemValue, GetParam().percent}) {}
};

TEST_P(SaleValueBounds, TheSaleOfTwoItemsIsCreditedAsComputed) {
    Stock(2);
    Consumer* c = Spawn(0);
    ASSERT_TRUE(RunUntilQueued(c));
    const eng::BigInteger expected = *eng::BigInteger::Parse(GetParam().saleOfTwo);
    EXPECT_EQ(c->CheckRevenue(), expected);
    const eng::BigInteger before = Money();
    TouchCounter();
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 200));
    game.H().RunSeconds(1.0);
    EXPECT_EQ(Money(), before + expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SaleValueBounds,
                         testing::Values(ValueCase{"NegativePercent", 38, -50, "0"},
                                         ValueCase{"ItemsAtTheInt32Maximum", 2147483647, 150, "6442450941"}),
                         [](const testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.name);
                         });

// A customer is served once it has reached its first queue spot, so it can still be walking (moving up a
// long queue) when it pays. That walk's arrival action is empty; a leave that kept it stopped the customer
// at the first exit point for good.
using LeaveWhileWalking = CustomerWorld;

TEST_F(LeaveWhileWalking, ACustomerServedOnItsWayUpTheQueueStillWalksOutAndIsReplaced) {
    Stock(2);
    Consumer* c = Spawn(0);
    ASSERT_TRUE(RunUntilQueued(c));
    TouchCounter();
    game.H().RunSeconds(1.9);
    ASSERT_TRUE(Queued(counter, c));
    c->MovementCounterConsumer(2, {});  // walking when the service ends
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 30));
    ASSERT_GT(eng::Vec3::Distance(At(c), At(counter->QueueSpot(2))), c->reachRadius) << "served on its way";

    ASSERT_TRUE(game.H().RunUntil([&] { return !c->GetSceneObject().ActiveSelf(); }, 900))
        << "stranded at (" << At(c).x << ", " << At(c).y << ")";
    EXPECT_LT(eng::Vec3::Distance(At(c), At(Point("End"))), c->reachRadius);
    const std::vector<Consumer*> out = ActiveCustomers();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0], c);
}

}  // namespace
}  // namespace customer_test
