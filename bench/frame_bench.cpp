// One frame of the loop:
//   BM_Frame             2,000 active components, 500 running routines and 500 tweens
//   BM_FrameFewUpdating  8,000 components of which 800 update, the rest have no pass of the frame (as
//                        most UI and data components)
// Reports allocations per steady frame (expected 0). Each runs five times: mean, median, spread, least.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/Least.h"

namespace {

// Overrides nothing, so it stands for a component that has no work in a frame.
class Quiet : public eng::Component {};

class Spinner : public eng::Component {
  protected:
    void Update() override { angle_ += eng::Time::DeltaTime() * 90.f; }
    float angle_ = 0;
};

// Never returns, so it is resumed in each frame for as long as it runs. The counter must outlive
// the routine.
eng::Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_await eng::NextFrame();
    }
}

// Spends most frames waiting: 0.05 s is about three frames of 1/60 s, so this measures the cost of
// pending waits beside the tickers' steady resuming.
eng::Routine Waiter(int* counter) {
    for (;;) {
        co_await eng::Seconds(0.05);
        ++*counter;
    }
}

void BM_Frame(benchmark::State& state) {
    eng::Log::SetStderr(false);
    // Virtual clock on, graphics off: frames advance by the step passed to Tick and nothing is
    // drawn.
    eng::Engine engine({true, false});
    int counter = 0;
    // 200 objects of 10 spinners make the 2,000 components; the host below adds one more.
    for (int i = 0; i < 200; ++i) {
        auto* obj = eng::SceneObject::Create("O");
        for (int k = 0; k < 10; ++k) obj->AddComponent<Spinner>();
    }
    auto* host = eng::SceneObject::Create("Host")->AddComponent<Spinner>();
    for (int i = 0; i < 250; ++i) host->StartRoutine(Ticker(&counter));
    for (int i = 0; i < 250; ++i) host->StartRoutine(Waiter(&counter));
    for (int i = 0; i < 500; ++i) {
        auto* target = eng::SceneObject::Create("T");
        // Endless back-and-forth loops keep all 500 tweens alive however many frames the benchmark
        // runs; a tween that finished would lighten the later frames.
        eng::tween::Move(*target, eng::Vec3{10, 10, 0}, 2.0f).SetLoops(-1, eng::tween::LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60.0);  // warm up: starts, first waits, pools

    // Read after the warm-up, so that set-up allocations stay out of the per-frame figure.
    uint64_t before = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Tick(1.0 / 60.0);
        ++frames;
    }
    // The divisor falls back to 1 when no frame ran, which avoids dividing by zero.
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                         static_cast<double>(frames ? frames : 1);
    benchmark::DoNotOptimize(counter);
}

BENCHMARK(BM_Frame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

// Compares with the full frame above to show what idle components cost: 800 objects with one
// spinner and nine quiet components each make 8,000, of which 800 update.
void BM_FrameFewUpdating(benchmark::State& state) {
    eng::Log::SetStderr(false);
    eng::Engine engine({true, false});
    for (int i = 0; i < 800; ++i) {
        auto* obj = eng::SceneObject::Create("O");
        obj->AddComponent<Spinner>();
        for (int k = 0; k < 9; ++k) obj->AddComponent<Quiet>();
    }
    // The same warm-up as above, before the allocation count is taken.
    for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60.0);

    uint64_t before = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                         static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_FrameFewUpdating)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
