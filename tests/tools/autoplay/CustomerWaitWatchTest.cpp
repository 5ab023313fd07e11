// No customer stuck: a customer unchanged for longer than the limit is named; any change starts over;
// time at an empty rack counts only against its own, longer limit.
#include <gtest/gtest.h>

#include "autoplay/CustomerWaitWatch.h"

namespace {

using autoplay::CustomerSighting;
using autoplay::CustomerState;
using autoplay::CustomerWaitWatch;

CustomerSighting AtRack(float x, int taken) {
    CustomerSighting c{7, 3, {}};
    c.state.at = {x, 2.f};
    c.state.facilityIdx = 1;
    c.state.taken = taken;
    c.state.wanted = 2;
    return c;
}

TEST(CustomerWaitWatch, WaitingUpToTheLimitIsFineOneFrameMoreIsNot) {
    CustomerWaitWatch watch(180, 600);
    EXPECT_EQ(watch.Observe(10, {AtRack(1, 0)}), std::nullopt);
    EXPECT_EQ(watch.Observe(190, {AtRack(1, 0)}), std::nullopt);
    EXPECT_DOUBLE_EQ(watch.LongestWait(190), 180);
    const auto broken = watch.Observe(190.02, {AtRack(1, 0)});
    ASSERT_TRUE(broken);
    EXPECT_EQ(
        *broken,
        "customer 3 has stood at (1.00, 2.00) at facility 1 with 0 of 2 items taken for 180 s (limit 180 s)");
}

TEST(CustomerWaitWatch, EveryChangeOfStateOrPlaceStartsTheWaitOver) {
    struct Case {
        const char* what;
        CustomerSighting changed;
    };
    CustomerSighting queued = AtRack(1, 0);
    queued.state.queued = true;
    CustomerSighting movedUp = AtRack(1, 0);
    movedUp.state.counterOrder = 1;
    CustomerSighting carries = AtRack(1, 0);
    carries.state.carried = 1;
    const Case cases[] = {
        {"took an item", AtRack(1, 1)},  {"moved a little", AtRack(1.1f, 0)}, {"joined the queue", queued},
        {"moved up the queue", movedUp}, {"carries something", carries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerWaitWatch watch(180, 600);
        ASSERT_EQ(watch.Observe(0, {AtRack(1, 0)}), std::nullopt);
        ASSERT_EQ(watch.Observe(150, {c.changed}), std::nullopt);
        EXPECT_EQ(watch.Observe(300, {c.changed}), std::nullopt) << "150 s since the change";
        EXPECT_TRUE(watch.Observe(331, {c.changed}));
    }
    CustomerWaitWatch drift(180, 600);
    ASSERT_EQ(drift.Observe(0, {AtRack(1, 0)}), std::nullopt);
    EXPECT_EQ(drift.Observe(100, {AtRack(1.04f, 0)}), std::nullopt);
    EXPECT_TRUE(drift.Observe(181, {AtRack(1.04f, 0)})) << "within 0.05 is the same place";
}

TEST(CustomerWaitWatch, ACustomerBackFromThePoolStartsAfresh) {
    CustomerWaitWatch watch(60, 600);
    ASSERT_EQ(watch.Observe(0, {AtRack(1, 0)}), std::nullopt);
    ASSERT_EQ(watch.Observe(50, {}), std::nullopt);  // left the shop: not in play
    EXPECT_EQ(watch.Observe(100, {AtRack(1, 0)}), std::nullopt);
    EXPECT_EQ(watch.Observe(160, {AtRack(1, 0)}), std::nullopt);
    EXPECT_TRUE(watch.Observe(161, {AtRack(1, 0)}));
}

TEST(CustomerWaitWatch, TheClockStandsWhileTheRackIsEmpty) {
    CustomerWaitWatch watch(180, 10000);
    CustomerSighting starved = AtRack(1, 0);
    starved.waitingForStock = true;
    ASSERT_EQ(watch.Observe(0, {AtRack(1, 0)}), std::nullopt);
    ASSERT_EQ(watch.Observe(100, {starved}), std::nullopt);
    ASSERT_EQ(watch.Observe(1000, {starved}), std::nullopt);
    EXPECT_DOUBLE_EQ(watch.LongestWait(1000), 0);
    // Stocked again and still not taking: that is stuck.
    EXPECT_EQ(watch.Observe(1180, {AtRack(1, 0)}), std::nullopt);
    EXPECT_TRUE(watch.Observe(1181, {AtRack(1, 0)}));
}

// A rack left empty for ten minutes while a customer stands at it, its stock could come and nobody takes
// from it: the shop stopped selling. Before the rack's source opens that clock stands; a take by anyone
// at the rack shows it still sells.
TEST(CustomerWaitWatch, AnEmptyRackNobodyTakesFromHasALimitOfItsOwn) {
    CustomerWaitWatch watch(180, 600);
    CustomerSighting sourceClosed = AtRack(1, 0);
    sourceClosed.waitingForStock = true;
    CustomerSighting starved = sourceClosed;
    starved.stockCanCome = true;
    CustomerSighting ahead = starved;  // another customer at the same rack, first in line
    ahead.id = 8;
    ahead.number = 4;
    ahead.state.at.x = 2;
    ASSERT_EQ(watch.Observe(0, {sourceClosed, ahead}), std::nullopt);
    ASSERT_EQ(watch.Observe(5000, {sourceClosed}), std::nullopt);
    ASSERT_EQ(watch.Observe(5000, {starved, ahead}), std::nullopt);
    ASSERT_EQ(watch.Observe(5590, {starved, ahead}), std::nullopt);
    CustomerSighting aheadTook = ahead;
    aheadTook.state.taken = 1;
    ASSERT_EQ(watch.Observe(5590.5, {starved, aheadTook}), std::nullopt);  // the rack still sells
    ASSERT_EQ(watch.Observe(6100, {starved, aheadTook}), std::nullopt);
    ASSERT_EQ(watch.Observe(6190, {starved}), std::nullopt);
    const auto broken = watch.Observe(6190.75, {starved});
    ASSERT_TRUE(broken);
    EXPECT_EQ(*broken,
              "customer 3 has waited at (1.00, 2.00) at the empty rack of facility 1 for 1191 s, nobody "
              "taking from it (limit 600 s)");
}

}  // namespace
