// Tearing a big tree down in one frame: 8,000 components on 1,000 objects (10 roots of 100 objects of 8
// components) hosting 2,000 routines that wait on the next frame, on time and on a condition, as a stage
// or a big panel does. What is timed is the frame that runs the teardown:
//   BM_TeardownDestroy  every root destroyed, then the frame that frees them
//   BM_TeardownHide     every root deactivated (OnDisable down the tree, routines stopped) in one frame
// Building the tree and the frame that wakes it are left out. Each case runs five times; the report
// gives the mean, median, spread and least.
#include <benchmark/benchmark.h>

#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "support/Least.h"

namespace {

constexpr int kRoots = 10;
constexpr int kObjectsPerRoot = 100;
constexpr int kComponentsPerObject = 8;
constexpr int kRoutineEveryNthComponent = 4;  // 8,000 / 4 = 2,000 routines
constexpr double kFrame = 1.0 / 60.0;

eng::Routine EveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await eng::NextFrame();
    }
}

eng::Routine EverySecond(int* counter) {
    for (;;) {
        co_await eng::Seconds(1.0);
        ++*counter;
    }
}

eng::Routine UntilCounted(int* counter) {
    co_await eng::Until([counter] { return *counter < 0; });
}

class Worker : public eng::Component {
  public:
    int* counter = nullptr;
    int kind = 0;

  protected:
    void Start() override {
        if (kind == 0) StartRoutine(EveryFrame(counter));
        if (kind == 1) StartRoutine(EverySecond(counter));
        if (kind == 2) StartRoutine(UntilCounted(counter));
    }
    void OnDisable() override { ++*counter; }
};

void AddWorkers(eng::SceneObject& object, int* counter, int& component) {
    for (int k = 0; k < kComponentsPerObject; ++k, ++component) {
        auto* worker = object.AddComponent<Worker>();
        worker->counter = counter;
        // Every fourth component hosts a routine, of the three kinds in turn.
        worker->kind =
            component % kRoutineEveryNthComponent == 0 ? component / kRoutineEveryNthComponent % 3 : -1;
    }
}

std::vector<eng::SceneObject*> BuildTree(int* counter) {
    std::vector<eng::SceneObject*> roots;
    int component = 0;
    for (int r = 0; r < kRoots; ++r) {
        eng::SceneObject* root = eng::SceneObject::Create("Root");
        roots.push_back(root);
        AddWorkers(*root, counter, component);
        eng::SceneObject* parent = root;
        for (int o = 1; o < kObjectsPerRoot; ++o) {
            // Ten levels deep under each root, about ten wide at each level.
            eng::SceneObject* object = eng::SceneObject::Create("Object", parent);
            AddWorkers(*object, counter, component);
            if (o % 10 == 9) parent = object;
        }
    }
    return roots;
}

enum class Teardown { Destroy, Hide };

void RunTeardown(benchmark::State& state, Teardown how) {
    eng::Log::SetStderr(false);
    eng::Engine engine({.virtualClock = true, .graphics = false});
    int counter = 0;
    size_t routines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<eng::SceneObject*> roots = BuildTree(&counter);
        engine.Tick(kFrame);  // Start: the routines begin
        routines = eng::RoutineScheduler::ActiveCount();
        state.ResumeTiming();
        for (eng::SceneObject* root : roots) {
            if (how == Teardown::Destroy)
                root->Destroy();
            else
                root->SetActive(false);
        }
        engine.Tick(kFrame);
        state.PauseTiming();
        if (eng::RoutineScheduler::ActiveCount() != 0) state.SkipWithError("routines survived the teardown");
        if (how == Teardown::Hide) {
            for (eng::SceneObject* root : roots) root->Destroy();
            engine.Tick(kFrame);
        }
        state.ResumeTiming();
    }
    state.counters["routines"] = static_cast<double>(routines);
    benchmark::DoNotOptimize(counter);
}

constexpr int kRepetitions = 5;

void BM_TeardownDestroy(benchmark::State& state) {
    RunTeardown(state, Teardown::Destroy);
}
BENCHMARK(BM_TeardownDestroy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

void BM_TeardownHide(benchmark::State& state) {
    RunTeardown(state, Teardown::Hide);
}
BENCHMARK(BM_TeardownHide)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
