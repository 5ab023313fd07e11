// Routine frames come from per-size free lists: a routine started after another of its kind has ended
// takes that one's frame, so starting and ending routines all game long stops asking the heap.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/RoutineFramePool.h"
#include "engine/core/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"

using eng::RoutineFramePool;
using testing_support::AllocationCounter;

namespace {

class Host : public eng::Component {};

eng::Routine WaitFrames(int* ends, int frames) {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    ++*ends;
}

TEST(RoutineFramePool, AFreedFrameIsHandedOutAgainForAnySizeOfItsClassAndNotForAnother) {
    void* a = RoutineFramePool::Allocate(100);
    RoutineFramePool::Free(a, 100);
    const size_t idle = RoutineFramePool::IdleFrames();
    void* b = RoutineFramePool::Allocate(120);  // the same 64-byte class as 100
    EXPECT_EQ(b, a);
    EXPECT_EQ(RoutineFramePool::IdleFrames(), idle - 1);
    void* c = RoutineFramePool::Allocate(300);
    EXPECT_NE(c, a);
    RoutineFramePool::Free(b, 120);
    RoutineFramePool::Free(c, 300);
    // Beyond the largest class frames are the heap's own, never kept.
    const size_t before = RoutineFramePool::IdleFrames();
    void* big = RoutineFramePool::Allocate(64 * 1024);
    RoutineFramePool::Free(big, 64 * 1024);
    EXPECT_EQ(RoutineFramePool::IdleFrames(), before);
}

TEST(RoutineFramePool, RoutinesStartedAfterOthersEndedReuseTheirFramesWithoutAllocating) {
    testing_support::Harness h;
    auto* host = eng::SceneObject::Create("H")->AddComponent<Host>();
    int ends = 0;
    // Warm-up: as many at once as later, so that the lists hold their frames.
    for (int i = 0; i < 4; ++i) host->StartRoutine(WaitFrames(&ends, 1));
    h.RunFrames(2);
    ASSERT_EQ(ends, 4);
    const size_t idle = RoutineFramePool::IdleFrames();
    EXPECT_GE(idle, 4u);

    host->StartRoutine(WaitFrames(&ends, 1));
    EXPECT_EQ(RoutineFramePool::IdleFrames(), idle - 1) << "the new routine took a kept frame";
    h.RunFrames(2);
    EXPECT_EQ(ends, 5);
    EXPECT_EQ(RoutineFramePool::IdleFrames(), idle) << "and gave it back at its end";

    if (!AllocationCounter::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
    // The scheduler's own lists have grown to four routines in the warm-up.
    AllocationCounter::Start();
    for (int i = 0; i < 4; ++i) host->StartRoutine(WaitFrames(&ends, 1));
    h.RunFrames(2);
    const long allocations = AllocationCounter::Stop();
    EXPECT_EQ(ends, 9);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
