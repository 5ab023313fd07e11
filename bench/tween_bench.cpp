// One tween frame pass of a busy screen: N objects, each with an infinite yoyo move, a jump, a value
// tween and a looping sequence (two children, two callbacks). Reports operator-new calls per pass
// (expected 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace {

namespace tw = eng::tween;

// Builds the scene once per run, warms the manager up, then times bare OnAfterUpdate calls, so
// neither creating objects nor starting tweens falls inside the measured loop.
void BM_TweenPass(benchmark::State& state) {
    eng::Log::SetStderr(false);
    auto engine = std::make_unique<eng::Engine>(eng::Engine::Options{true, false});
    {
        const int objects = static_cast<int>(state.range(0));
        // Sized once and never resized, since the value tweens below keep a reference to it and
        // index it by their own copy of k.
        std::vector<float> values(static_cast<size_t>(objects), 0.f);
        long callbacks = 0;
        for (int i = 0; i < objects; ++i) {
            eng::SceneObject* o = eng::SceneObject::Create("Tweened");
            const size_t k = static_cast<size_t>(i);
            tw::Move(*o, {5, 5, 0}, 0.8f).SetLoops(-1, tw::LoopType::Yoyo);
            tw::Jump(*o, {1, 2, 0}, 1.f, 2, 0.7f).SetLoops(-1);
            tw::To(
                *o, [&values, k] { return values[k]; }, [&values, k](float v) { values[k] = v; }, 3.f, 1.f)
                .SetLoops(-1);
            tw::NewSequence(*o)
                .Append(tw::Scale(*o, 2.f, 0.3f))
                .Join(tw::LocalRotate(*o, 90.f, 0.2f))
                .AppendCallback([&callbacks] { ++callbacks; })
                .InsertCallback(0.1f, [&callbacks] { ++callbacks; })
                .SetLoops(-1, tw::LoopType::Yoyo);
        }
        tw::TweenManager& manager = tw::TweenManager::Get();
        // Sixty steps of 1/60 s move the tweens on by about one second, so that one-off
        // allocations come before the count starts.
        for (int i = 0; i < 60; ++i) manager.OnAfterUpdate(1.f / 60.f, 1.f / 60.f);  // warm up
        const uint64_t before = bench_support::AllocationCount();
        for (auto _ : state) manager.OnAfterUpdate(1.f / 60.f, 1.f / 60.f);
        state.counters["allocsPerPass"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                          static_cast<double>(state.iterations());
        state.counters["tweens"] = static_cast<double>(tw::ActiveCount());
        // Items are tweens times passes, so the reported rate is per tween and can be compared
        // between 50 and 500 objects.
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tw::ActiveCount()));
        benchmark::DoNotOptimize(callbacks);
        // The tween lambdas refer to values and callbacks, so the world goes while both are still
        // in scope.
        engine->DestroyWorld();
    }
    // Ended by hand before stderr logging returns, which keeps anything logged during its
    // destruction out of the report.
    engine.reset();
    eng::Log::SetStderr(true);
}
BENCHMARK(BM_TweenPass)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
