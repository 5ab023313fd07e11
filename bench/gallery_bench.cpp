// One frame of the gallery scene (assets/Scenes/Gallery.json) in the software renderer, offscreen at
// 540 x 960 (1080 x 1920 logical): the whole UI toolkit on one canvas, world sprites of every recipe kind,
// two rigs and a particle fountain. Reports allocations per steady frame.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/BenchRenderer.h"
#include "support/Least.h"

namespace {

void BM_GalleryFrame(benchmark::State& state) {
    bench_support::BenchRenderer bench;
    if (!bench.LoadScene("Gallery")) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    // Warm up past a full loop of each rig and particle lifetime: uploads, layouts, glyphs, pools.
    bench.RunFrames(150);
    bench.SaveFrameIfAsked("gallery");

    const uint64_t before = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        bench.RunFrames(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                         static_cast<double>(frames ? frames : 1);
}
// Five runs (each loads the scene anew); the report gives the mean, median, spread and least.
BENCHMARK(BM_GalleryFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
