// A customer's shopping: it walks to the rack its route names, takes one item a frame from the top of
// the stock until it has what it wants (waiting at an empty rack), stacks them, then joins the counter's
// queue. Without a route it goes back to the pool and its replacement asks again.
#include <string>

#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/World/CustomerWorldKit.h"
#include "engine/anim/rig/RigAnimation.h"

namespace customer_test {
namespace {

using Shopping = CustomerWorld;

TEST_F(Shopping, TakesOneItemAFrameFromTheTopOfTheRackThenQueuesAtTheCounter) {
    const std::vector<FishComponent*> stocked = Stock(3);
    Consumer* c = Spawn(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CurFacilityIdxProperty.Value(), 1);
    EXPECT_EQ(c->CurGoalValue, 2);
    ASSERT_TRUE(game.H().RunUntil([&] { return c->TargetRack.Get() == rack; }, 600))
        << "never reached the rack";

    // From the frame after its arrival: one item a frame, the top one each time, and no more than ordered.
    std::vector<size_t> stockByFrame;
    for (int frame = 0; frame < 4; ++frame) {
        game.H().RunFrames(1);
        stockByFrame.push_back(StockSize());
    }
    EXPECT_EQ(stockByFrame, (std::vector<size_t>{2, 1, 1, 1}));
    ASSERT_EQ(c->CurFishComponentList.size(), 2u);
    EXPECT_EQ(c->CurFishComponentList[0].Get(), stocked[2]);
    EXPECT_EQ(c->CurFishComponentList[1].Get(), stocked[1]);
    EXPECT_EQ(rack->GetFishComponentList().front().Get(), stocked[0]);
    EXPECT_EQ(rack->GetFacilityData()->CapacityCountProperty.Value(), 1) << "the stored count follows";
    EXPECT_TRUE(c->IsCarry);

    // The order bubble shows the count; the items stack on the product root, 0.15 apart.
    ConsumerOrderUI* bubble = c->OrderUI();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->CountText->GetText(), "0/0") << "the counter step has started";
    ASSERT_TRUE(game.H().RunUntil([&] { return c->CurFishComponentList[1]->IsTracking; }, 60));
    const eng::Vec3 root = At(c->ProductRoot.Get());
    EXPECT_NEAR(At(stocked[2]).y, root.y, 1e-4f);
    EXPECT_NEAR(At(stocked[1]).y, root.y + 0.15f, 1e-4f);

    // Then it queues at the front spot, carrying its goods.
    EXPECT_TRUE(c->IsCounter);
    EXPECT_EQ(c->CurCounterOrder, 0);
    ASSERT_EQ(counter->CounterConsumerList.size(), 1u);
    EXPECT_EQ(std::string(c->GetComponent<eng::anim::RigAnimation>()->AnimationName()), "carry");
    ASSERT_TRUE(RunUntilQueued(c));
    EXPECT_LT(eng::Vec3::Distance(At(c), At(counter->QueueSpot(0))), c->reachRadius);
    EXPECT_EQ(std::string(c->GetComponent<eng::anim::RigAnimation>()->AnimationName()), "carryidle");
    EXPECT_EQ(StockSize(), 1u);
}

TEST_F(Shopping, AtARackWithFewerItemsThanOrderedItTakesWhatThereIsAndWaitsForTheRest) {
    Stock(1);
    Consumer* c = Spawn(1);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(game.H().RunUntil([&] { return c->CurFishComponentList.size() == 1; }, 600));
    game.H().RunSeconds(5.0);
    EXPECT_EQ(c->CurCountProperty.Value(), 1);
    EXPECT_FALSE(c->IsCounter) << "it never gives up on its order";
    EXPECT_EQ(c->OrderUI()->CountText->GetText(), "1/2");

    Stock(1);
    game.H().RunFrames(2);
    EXPECT_EQ(c->CurFishComponentList.size(), 2u);
    EXPECT_EQ(StockSize(), 0u);
    EXPECT_TRUE(c->IsCounter);
}

// The fault: a customer with no qualifying route used to be set up from a null route. Now it steps out
// of sight, goes back to the pool after RouteRetryTime and its replacement at the same start point asks
// again, until a route opens.
// A pooled customer keeps its order bubble: hidden while it waits in the pool, the same one, shown and
// showing the new order, when it comes out again.
TEST_F(Shopping, APooledCustomerKeepsItsOrderBubbleHiddenAndShowsItAgainWhenReused) {
    Stock(3);
    Consumer* c = Spawn(0);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(game.H().RunUntil([&] { return c->OrderUI() != nullptr; }, 60));
    ConsumerOrderUI* bubble = c->OrderUI();

    c->GetSceneObject().SetActive(false);  // as the pool keeps it
    game.H().RunFrames(2);
    ASSERT_EQ(c->OrderUI(), bubble) << "the bubble was dropped";
    EXPECT_FALSE(bubble->GetSceneObject().ActiveSelf()) << "a pooled customer's bubble floats on";

    c->GetSceneObject().SetActive(true);
    c->Init(1);
    EXPECT_EQ(c->OrderUI(), bubble) << "a new bubble was loaded";
    EXPECT_TRUE(bubble->GetSceneObject().ActiveSelf());
    EXPECT_EQ(bubble->CountText->GetText(), "0/2") << "the new order is shown";
}

TEST_F(Shopping, WithoutARouteItGoesBackToThePoolAndItsReplacementTriesAgain) {
    rack->GetFacilityData()->IsOpen = false;  // no route of stage 1 qualifies now
    Consumer* first = Spawn(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf()) << "no route: out of sight";
    EXPECT_EQ(counter->CounterConsumerList.size(), 0u);

    const size_t idleBefore = stage->ConsumerPool.IdleCount();
    game.H().RunSeconds(first->RouteRetryTime + 0.1);
    // It went back to the pool, and the replacement it brought (also without a route) waits out of sight.
    EXPECT_EQ(stage->ConsumerPool.IdleCount(), idleBefore);
    ASSERT_EQ(stage->activeConsumerObjs.size(), 1u);
    EXPECT_NE(stage->activeConsumerObjs[0].Get(), first);
    EXPECT_TRUE(ActiveCustomers().empty());

    rack->GetFacilityData()->IsOpen = true;
    game.H().RunSeconds(first->RouteRetryTime + 0.1);
    const std::vector<Consumer*> out = ActiveCustomers();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->CurFacilityIdxProperty.Value(), 1) << "the replacement has the route";
    const eng::Vec3 start = At(stage->StartWayPointTrList[1].Get());
    EXPECT_LT(eng::Vec3::Distance(At(out[0]), start), 1.f) << "and starts where the first one appeared";
}

}  // namespace
}  // namespace customer_test
