/*
 * Exercises the queue that carries actions from other threads to the main one: Post adds an action
 * from whichever thread calls it, and Drain runs the waiting actions on the marked thread and
 * returns how many it ran. The tests check per-thread order, re-entry, throwing actions and the
 * thread check itself. The queue is shared by the whole process, so the fixture marks the running
 * thread and empties the queue before each test.
 */
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

class MainThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MainThread::MarkCurrentThread();
        MainThread::Drain();  // start from an empty queue
    }
};

TEST_F(MainThreadTest, ActionsFromManyThreadsRunOnceEachInPerThreadOrder) {
    constexpr int kThreads = 8;
    constexpr int kPostsPerThread = 2000;
    struct Ran {
        int thread;
        int seq;
    };
    std::vector<Ran> ran;  // only touched by actions, which run on this thread
    std::atomic<int> threadsDone{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([t, &ran, &threadsDone] {
            for (int i = 0; i < kPostsPerThread; ++i) {
                MainThread::Post([t, i, &ran] {
                    EXPECT_TRUE(MainThread::IsMainThread());
                    ran.push_back({t, i});
                });
            }
            threadsDone.fetch_add(1);
        });
    }
    // Drain while the posters run, so batches interleave with posting.
    int counted = 0;
    // Actions posted after the last Drain of this loop can still be queued when it ends, so a
    // further Drain follows the joins.
    while (threadsDone.load() < kThreads) {
        counted += MainThread::Drain();
        std::this_thread::yield();
    }
    for (std::thread& poster : posters) poster.join();
    counted += MainThread::Drain();

    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPostsPerThread));
    EXPECT_EQ(counted, kThreads * kPostsPerThread);
    // Order between threads is left open. Each thread's numbers must come as 0, 1, 2 and so on,
    // which also rules out a lost or repeated action.
    std::vector<int> nextSeq(kThreads, 0);
    for (const Ran& r : ran) {
        ASSERT_EQ(r.seq, nextSeq[r.thread]) << "thread " << r.thread;
        ++nextSeq[r.thread];
    }
    EXPECT_EQ(MainThread::Drain(), 0);
}

TEST_F(MainThreadTest, ActionPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> order;
    MainThread::Post([&order] {
        order.push_back(1);
        MainThread::Post([&order] { order.push_back(3); });
        EXPECT_EQ(MainThread::Drain(), 0);  // re-entry runs nothing
    });
    MainThread::Post([&order] { order.push_back(2); });

    EXPECT_EQ(MainThread::Drain(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThread::Drain(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTest, ThrowingActionIsLoggedAndTheRestStillRunOnce) {
    LogCapture log;
    int after = 0;
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&after] { ++after; });

    // The throwing action counts as run, hence 2, and is not queued again, hence 0 from the next
    // Drain.
    EXPECT_EQ(MainThread::Drain(), 2);
    EXPECT_EQ(MainThread::Drain(), 0);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(MainThreadTest, IsMainThreadOnlyOnTheMarkedThread) {
    EXPECT_TRUE(MainThread::IsMainThread());
    // Starts as true so that the check fails unless the other thread really writes false.
    bool onOther = true;
    std::thread([&onOther] { onOther = MainThread::IsMainThread(); }).join();
    EXPECT_FALSE(onOther);
}

}  // namespace
}  // namespace eng
