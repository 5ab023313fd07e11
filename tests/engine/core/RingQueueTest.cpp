// The ring queue keeps first-in first-out order through wrap-arounds and growth, lets go of what it pops,
// and stops allocating once it has been as long as it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include "engine/core/RingQueue.h"
#include "support/AllocationCounter.h"

using testing_support::AllocationCounter;

namespace {

std::vector<int> Contents(const eng::RingQueue<int>& q) {
    return std::vector<int>(q.begin(), q.end());
}

TEST(RingQueue, KeepsOrderThroughWrapAroundAndGrowth) {
    eng::RingQueue<int> q;
    int next = 0, expected = 0;
    // Pushes two for each pop, so that the head wraps while the buffer grows from 8 to 32.
    for (int round = 0; round < 20; ++round) {
        q.push_back(next++);
        q.push_back(next++);
        ASSERT_EQ(q.front(), expected);
        q.pop_front();
        ++expected;
    }
    ASSERT_EQ(q.size(), 20u);
    for (size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i], expected + static_cast<int>(i));
    const std::vector<int> all = Contents(q);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(all.front(), 20);
    EXPECT_EQ(all.back(), 39);
    q.clear();
    EXPECT_TRUE(q.empty());
    q.push_back(7);
    EXPECT_EQ(Contents(q), std::vector<int>{7});
}

TEST(RingQueue, APoppedItemIsReleasedAtOnce) {
    eng::RingQueue<std::shared_ptr<int>> q;
    auto item = std::make_shared<int>(1);
    q.push_back(item);
    EXPECT_EQ(item.use_count(), 2);
    q.pop_front();
    EXPECT_EQ(item.use_count(), 1);
}

TEST(RingQueue, TakingAndGivingAtItsLongestAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
    eng::RingQueue<int> q;
    for (int i = 0; i < 12; ++i) q.push_back(i);  // grown to 16
    AllocationCounter::Start();
    for (int i = 0; i < 1000; ++i) {
        q.pop_front();
        q.push_back(i);
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0);
    EXPECT_EQ(q.size(), 12u);
}

}  // namespace
