// Navmesh on a 30 x 20 stage with a dozen boxes: 1,000 path queries between seeded random floor
// points (reports allocations per query, expected 0), and one full rebuild.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "support/AllocationCounter.h"

namespace {

using eng::Vec2;
using eng::nav::NavBuildInput;
using eng::nav::NavMesh;

NavBuildInput ShopStage() {
    NavBuildInput in;
    in.walkable = {{{0, 0}, {30, 0}, {30, 20}, {0, 20}}};
    in.obstacles = {
        {{4, 4}, {2, 1}},      {{9, 4}, {2, 1}},        {{14, 4}, {2, 1}},       {{19, 4}, {2, 1}},
        {{4, 16}, {3, 1.5f}},  {{10, 16}, {3, 1.5f}},   {{22, 15}, {1, 6}},      {{26, 6}, {2, 2}, 45},
        {{8, 10}, {4, 1}, 30}, {{15, 11}, {2, 3}, -20}, {{20, 9}, {1.5f, 1.5f}}, {{26, 12}, {3, 1}, 60},
    };
    return in;
}

// Starts a rebuild and drives it from the calling thread, polling until the operation reports
// done. Done does not mean succeeded, so a caller that needs the mesh checks IsReady() afterwards.
void BuildAndWait(NavMesh& mesh, NavBuildInput input) {
    auto op = mesh.StartRebuild(std::move(input));
    while (!op->IsDone()) {
        mesh.Poll();
        // Asked again because Poll() may just have finished the build; without this check a
        // finished rebuild would still pay for one more sleep.
        if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void BM_NavFindPath1000(benchmark::State& state) {
    eng::Log::SetStderr(false);
    NavMesh mesh;
    BuildAndWait(mesh, ShopStage());
    if (!mesh.IsReady()) {
        state.SkipWithError("navmesh build failed");
        return;
    }
    // The fixed seed repeats the same points on every run, which keeps results comparable.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> x(0.5f, 29.5f), y(0.5f, 19.5f);
    std::vector<Vec2> points;
    // Points off the mesh are drawn again, so this ends only if the mesh covers some floor; the
    // IsReady() check above has to come first.
    while (points.size() < 2000) {
        const Vec2 p{x(random), y(random)};
        if (mesh.IsOnMesh(p)) points.push_back(p);
    }
    std::vector<Vec2> corners;
    // Reserved ahead of the baseline count, so that this allocation stays out of the result.
    corners.reserve(128);

    const uint64_t before = bench_support::AllocationCount();
    int64_t queries = 0, found = 0;
    for (auto _ : state) {
        // Points are used in pairs, (0, 1), (2, 3) up to (1998, 1999), which makes 1,000 queries
        // per iteration.
        for (size_t i = 0; i < 2000; i += 2)
            found += mesh.FindPath(points[i], points[i + 1], corners) ? 1 : 0;
        queries += 1000;
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["allocs_per_query"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                         static_cast<double>(queries ? queries : 1);
    // A share from 0 to 1: 2,850 paths found in 3,000 queries gives 0.95.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(queries ? queries : 1);
}
BENCHMARK(BM_NavFindPath1000)->Unit(benchmark::kMicrosecond);

void BM_NavRebuild(benchmark::State& state) {
    eng::Log::SetStderr(false);
    NavMesh mesh;
    for (auto _ : state) {
        // The same mesh is rebuilt each time, and making the input is timed too.
        BuildAndWait(mesh, ShopStage());
        benchmark::DoNotOptimize(mesh.IsReady());
    }
}
BENCHMARK(BM_NavRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();  // the build runs on a worker

}  // namespace
