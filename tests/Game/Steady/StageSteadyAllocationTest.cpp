// A running stage allocates nothing once warmed up, the events of play included: on stage 1 with every
// facility open, every customer and every worker (autoplay::FullStage, as the stage benchmark runs it),
// 1,200 frames after the warm-up allocate as much as the first 600 of them, while customers pay and
// leave and new ones are set up in the second stretch. The racks are topped up between stretches, as
// the benchmark does; what the top-up itself allocates is not counted. Counted: operator new on this
// thread (SDL_ttf's own malloc when a new amount is measured is outside the game's hands).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "Game/World/Consumer.h"
#include "Game/World/InGameStage.h"
#include "autoplay/FullStage.h"
#include "engine/audio/Audio.h"
#include "support/OperatorNewCounter.h"

namespace {

using autoplay::FullStage;
using testing_support::OperatorNewCounter;

constexpr int kStretchFrames = 600;

// Sales (a customer queued at the counter at the last look and gone from the queue now) and new
// customers (one on the stage now that was not at the last look), read between frames without
// allocating.
class Turnover {
  public:
    void Look(const InGameStage& stage) {
        std::array<const Consumer*, kMax> active{}, queued{};
        size_t activeCount = 0, queuedCount = 0;
        for (const eng::Ref<Consumer>& ref : stage.activeConsumerObjs) {
            const Consumer* c = ref.Get();
            if (!c || !c->GetSceneObject().ActiveSelf() || activeCount == kMax) continue;
            active[activeCount++] = c;
            if (c->IsArrivedCounter) queued[queuedCount++] = c;
        }
        if (looked) {
            for (size_t i = 0; i < lastQueuedCount; ++i)
                if (!Contains(queued, queuedCount, lastQueued[i])) ++sales;
            for (size_t i = 0; i < activeCount; ++i)
                if (!Contains(lastActive, lastActiveCount, active[i])) ++newCustomers;
        }
        lastActive = active, lastQueued = queued;
        lastActiveCount = activeCount, lastQueuedCount = queuedCount;
        looked = true;
    }
    int sales = 0;
    int newCustomers = 0;

  private:
    static constexpr size_t kMax = 64;
    static bool Contains(const std::array<const Consumer*, kMax>& list, size_t count, const Consumer* c) {
        return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), c) !=
               list.begin() + static_cast<std::ptrdiff_t>(count);
    }
    std::array<const Consumer*, kMax> lastActive{}, lastQueued{};
    size_t lastActiveCount = 0, lastQueuedCount = 0;
    bool looked = false;
};

TEST(StageSteadyAllocation, FramesAfterWarmUpAllocateNothingWhileCustomersComeBuyAndGo) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
        FullStage full(false);
        std::string error;
        ASSERT_TRUE(full.Boot(&error)) << error;
        InGameStage& stage = full.Stage();
        auto restock = [&] {
            FullStage::StockRacks(stage);
            full.RunUntilItemsHandedOut();
        };
        ASSERT_TRUE(full.WarmUp(FullStage::kWarmUpSeconds, kStretchFrames, restock))
            << "no customer came out";

        // Frames of one stretch, counted frame by frame so that the looks in between stay out.
        auto stretch = [&](Turnover& turnover) {
            long allocations = 0;
            turnover.Look(stage);
            for (int i = 0; i < kStretchFrames; ++i) {
                OperatorNewCounter::Start();
                full.Game().RunFrame();
                allocations += OperatorNewCounter::Stop();
                turnover.Look(stage);
            }
            return allocations;
        };
        restock();
        Turnover first;
        const long after600 = stretch(first);
        restock();
        Turnover second;
        const long after1200 = after600 + stretch(second);

        EXPECT_EQ(after600, after1200)
            << "the second " << kStretchFrames << " frames allocated " << after1200 - after600 << " times";
        // Not idle: the second stretch had the events that used to allocate.
        EXPECT_GT(second.sales, 0);
        EXPECT_GT(second.newCustomers, 0);
    }
    eng::audio::Audio::Close();
}

}  // namespace
