// The checkout counter: 2 s of service for the front customer while the player's otter touches it (reset
// when the player steps away) or from the moment a checkout worker is active; the sale credited once with
// the sum of the items' values × revenue_buff_profit / 100 (doubled while the boost runs); the queue
// moving up; a paid customer walking out and being replaced at its start point.
#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/Systems/BoostSystem.h"
#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/World/CounterCasher.h"
#include "Game/World/CustomerWorldKit.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "engine/anim/rig/RigAnimation.h"

namespace customer_test {
namespace {

using Checkout = CustomerWorld;

const eng::BigInteger kSale = 2 * kRedSnapperValue * kRevenuePercent / 100;  // 114

bool RingShown(const OtterBase* otter) {
    const CooltimeProgress* ring = otter->Progress.Get();
    return ring && ring->GetSceneObject().ActiveSelf();
}
float RingFill(const OtterBase* otter) {
    return otter->Progress->Progress->FillAmount();
}
bool Queued(const CounterComponent* counter, const Consumer* c) {
    for (const eng::Ref<Consumer>& q : counter->CounterConsumerList)
        if (q.Get() == c) return true;
    return false;
}
std::string Animation(const eng::Component* c) {
    return std::string(c->GetComponent<eng::anim::RigAnimation>()->AnimationName());
}

TEST_F(Checkout, TwoSecondsOfTouchServeTheFrontCustomerAndSteppingAwayStartsTheTimeAgain) {
    Stock(2);
    Consumer* c = Spawn(0);
    ASSERT_TRUE(RunUntilQueued(c));
    const eng::BigInteger before = Money();
    game.H().RunSeconds(1.0);
    EXPECT_EQ(counter->checkoutdeltime, 0.f) << "unstaffed: nothing accrues";

    TouchCounter();
    EXPECT_TRUE(counter->IsPlayer);
    game.H().RunSeconds(1.5);
    EXPECT_TRUE(RingShown(player));
    EXPECT_NEAR(RingFill(player), counter->checkoutdeltime / 2.f, 1e-4f);
    EXPECT_GT(counter->checkoutdeltime, 1.4f);

    StepAway();
    EXPECT_FALSE(counter->IsPlayer);
    EXPECT_EQ(counter->checkoutdeltime, 0.f);
    EXPECT_FALSE(RingShown(player));
    game.H().RunSeconds(1.0);
    EXPECT_TRUE(Queued(counter, c));

    // Back at the counter the full 2 s start again.
    TouchCounter();
    game.H().RunSeconds(1.85);
    EXPECT_TRUE(Queued(counter, c)) << "served before 2 s of the second touch";
    EXPECT_EQ(Money(), before);
    game.H().RunSeconds(0.2);
    EXPECT_FALSE(Queued(counter, c));
    EXPECT_FALSE(RingShown(player));
    EXPECT_EQ(counter->checkoutdeltime, 0.f);
    ASSERT_TRUE(game.H().RunUntil([&] { return Money() != before; }, 10));
    EXPECT_EQ(Money(), before + kSale);
    EXPECT_TRUE(c->OrderUI()->ConsumerStateList[2]->ActiveSelf()) << "the bubble shows the Pay icon";
}

TEST_F(Checkout, APaidCustomerWalksOutReturnsItsItemsAndIsReplacedAtItsStartPoint) {
    const std::vector<FishComponent*> items = Stock(2);
    Consumer* c = Spawn(1);
    ASSERT_TRUE(RunUntilQueued(c));
    TouchCounter();
    const eng::BigInteger before = Money();
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 200));
    ASSERT_TRUE(game.H().RunUntil([&] { return Money() != before; }, 10));
    const eng::BigInteger paid = Money();
    const size_t idleItems = stage->FishPool.IdleCount();

    // Still carrying its goods on the way out, first through the middle exit point.
    bool passedMiddle = false;
    ASSERT_TRUE(game.H().RunUntil(
        [&] {
            passedMiddle = passedMiddle || eng::Vec3::Distance(At(c), At(Point("Middle"))) < c->reachRadius;
            return !c->GetSceneObject().ActiveSelf();
        },
        900));
    EXPECT_TRUE(passedMiddle);
    EXPECT_LT(eng::Vec3::Distance(At(c), At(Point("End"))), c->reachRadius);
    EXPECT_EQ(stage->FishPool.IdleCount(), idleItems + 2) << "its items went back to the item pool";
    EXPECT_TRUE(c->CurFishComponentList.empty());
    EXPECT_FALSE(items[0]->GetSceneObject().ActiveSelf());

    // A new customer at the same start point, with its own order; the old one is back in the pool.
    const std::vector<Consumer*> out = ActiveCustomers();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0], c);
    EXPECT_LT(eng::Vec3::Distance(At(out[0]), At(stage->StartWayPointTrList[1].Get())), 0.5f);
    EXPECT_EQ(out[0]->CurFacilityIdxProperty.Value(), 1);
    game.H().RunSeconds(2.0);
    EXPECT_EQ(Money(), paid) << "the sale was credited once";
}

TEST_F(Checkout, WhenTheFrontCustomerLeavesTheNextMovesUpAndIsServedInTurn) {
    Stock(4);
    Consumer* first = Spawn(0);
    Consumer* second = Spawn(1);
    ASSERT_TRUE(RunUntilQueued(first) && RunUntilQueued(second));
    EXPECT_EQ(first->CurCounterOrder, 0);
    EXPECT_EQ(second->CurCounterOrder, 1);
    EXPECT_LT(eng::Vec3::Distance(At(second), At(counter->QueueSpot(1))), second->reachRadius);
    const eng::BigInteger before = Money();

    TouchCounter();
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, first); }, 200));
    game.H().RunFrames(1);
    EXPECT_EQ(second->CurCounterOrder, 0);
    EXPECT_EQ(second->TargetTr.Get(), counter->QueueSpot(0)) << "it walks up to the front spot";

    // Its 2 s start once it is at position 0.
    game.H().RunSeconds(1.8);
    EXPECT_TRUE(Queued(counter, second));
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, second); }, 30));
    ASSERT_TRUE(game.H().RunUntil([&] { return Money() == before + 2 * kSale; }, 10));
}

// Once a checkout worker is active the counter stays staffed: the service that the player started goes
// on (the worker's ring takes over), stepping away no longer stops it, and the worker plays the serving
// animation at its post while it serves.
TEST_F(Checkout, ACheckoutWorkerTakesOverTheServiceAndStaffsTheCounterForGood) {
    Stock(4);
    Consumer* c = Spawn(0);
    ASSERT_TRUE(RunUntilQueued(c));
    TouchCounter();
    game.H().RunSeconds(1.0);
    const float served = counter->checkoutdeltime;
    ASSERT_GT(served, 0.9f);

    stage->SwitchOnWorker(IStageWorld::CasherType::CounterCasher);
    auto* worker = dynamic_cast<CounterCasher*>(stage->FindCasher(IStageWorld::CasherType::CounterCasher, 0));
    ASSERT_NE(worker, nullptr);
    game.H().RunFrames(1);
    EXPECT_EQ(counter->CasherCounter.Get(), worker);
    EXPECT_GT(counter->checkoutdeltime, served) << "not reset by the worker";
    EXPECT_FALSE(RingShown(player));
    StepAway();
    EXPECT_TRUE(counter->IsPlayer) << "the worker staffs it";
    ASSERT_TRUE(game.H().RunUntil([&] { return RingShown(worker); }, 30));
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 70)) << "the rest of the 2 s";

    // The worker walks to its post and stands there; the next customer is served without the player.
    const eng::Vec3 post = At(stage->CounterCasherTr.Get());
    ASSERT_TRUE(game.H().RunUntil([&] { return !worker->IsWalking() && At(worker) == post; }, 600));
    Consumer* next = Spawn(1);
    ASSERT_TRUE(RunUntilQueued(next));
    game.H().RunSeconds(1.0);
    EXPECT_EQ(worker->CurState, OtterBase::OtterState::Counter);
    EXPECT_EQ(Animation(worker), "counter");
    EXPECT_TRUE(RingShown(worker));
    ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, next); }, 70));
    EXPECT_EQ(worker->CurState, OtterBase::OtterState::Idle) << "the queue is empty";
    EXPECT_EQ(Animation(worker), "idle");
    EXPECT_FALSE(RingShown(worker));
}

TEST_F(Checkout, TheSaleIsTheItemsValueTimesTheRevenuePercentDoubledWhileTheBoostRuns) {
    BoostSystem& boost = game.Root()->BoostSystem();
    TouchCounter();
    for (const bool boosted : {false, true}) {
        SCOPED_TRACE(boosted ? "boost" : "no boost");
        if (boosted)
            boost.AddBoosTime();  // runs for boost_time seconds, far longer than the sale
        else
            boost.BoostOff();
        Stock(2);
        Consumer* c = Spawn(0);
        ASSERT_TRUE(RunUntilQueued(c));
        const eng::BigInteger expected = boosted ? 2 * kSale : kSale;
        EXPECT_EQ(c->CheckRevenue(), expected);
        const eng::BigInteger before = Money();
        ASSERT_TRUE(game.H().RunUntil([&] { return !Queued(counter, c); }, 200));
        ASSERT_TRUE(game.H().RunUntil([&] { return Money() != before; }, 10));
        game.H().RunSeconds(1.0);
        EXPECT_EQ(Money(), before + expected);
    }
}

// Customers beyond the queue spots wait at the last one and move up like the others: nobody is stuck.
TEST_F(Checkout, MoreCustomersThanQueueSpotsWaitAtTheLastSpotAndAreAllServed) {
    EXPECT_EQ(counter->QueueSpot(-1), counter->QueueSpot(0));
    EXPECT_EQ(counter->QueueSpot(3), counter->QueueSpot(2));
    EXPECT_EQ(counter->QueueSpot(1 << 30), counter->QueueSpot(2));
    EXPECT_NE(counter->QueueSpot(1), counter->QueueSpot(2));

    Stock(8);
    std::vector<Consumer*> customers;
    for (size_t i = 0; i < 4; ++i) customers.push_back(Spawn(i % 2));
    ASSERT_TRUE(RunUntilQueued(customers[0]) && RunUntilQueued(customers[1]) &&
                RunUntilQueued(customers[2]) && RunUntilQueued(customers[3]));
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "the newcomer waits at the last one"));
    const eng::BigInteger before = Money();
    TouchCounter();
    ASSERT_TRUE(game.H().RunUntil([&] { return counter->CounterConsumerList.empty(); }, 60 * 12));
    ASSERT_TRUE(game.H().RunUntil([&] { return Money() == before + 4 * kSale; }, 10));
}

}  // namespace
}  // namespace customer_test
