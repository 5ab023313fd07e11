// The gallery scene (assets/Scenes/Gallery.json) from nothing loaded to its first drawn frames, in the
// software renderer at 540 x 960: each iteration starts without fonts or atlases (Fonts::Shutdown, a new
// engine and loader). Reports, in ms: load_ms, the frames' work before the renderer starts drawing, from
// the request to the frame in which the scene has loaded (atlases and fonts are meant to be made here,
// under a loading cover); the time reported is the draw of that frame and the next one (step 5 of each
// frame: submissions, drawing, presenting), which is meant to only draw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/gfx/Fonts.h"
#include "support/BenchRenderer.h"
#include "support/Least.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when the renderer starts its step of the frame (draw sources are asked first).
class DrawStart : public eng::gfx::DrawSource {
  public:
    void SubmitDraws(eng::gfx::Renderer&) override { at = Clock::now(); }
    Clock::time_point at;
};

void BM_GalleryFirstFrames(benchmark::State& state) {
    double loadMs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        eng::gfx::Fonts::Shutdown();  // fonts are opened again, as at start-up
        DrawStart drawStart;          // outlives the renderer that calls it
        bench_support::BenchRenderer bench;
        if (!bench.Ok()) {
            state.SkipWithError(bench.Error().c_str());
            return;
        }
        bench.GetRenderer().AddDrawSource(&drawStart);
        eng::RegisterEngineComponents();
        eng::Assets::Initialize(bench_support::BenchRenderer::AssetsDir());
        auto outcome = std::make_shared<std::optional<bool>>();
        const Clock::time_point start = Clock::now();
        eng::Assets::LoadScene("Gallery", [outcome](bool ok) { *outcome = ok; });
        double drawMs = 0;
        for (int frame = 0; frame < 30 && !outcome->has_value(); ++frame) {
            bench.GetEngine().Tick(1.0 / 60);
            if (outcome->has_value()) {
                drawMs = Milliseconds(drawStart.at, Clock::now());
                loadMs += Milliseconds(start, drawStart.at);
            }
        }
        if (!outcome->value_or(false)) {
            state.SkipWithError("the Gallery scene did not load");
            return;
        }
        bench.GetEngine().Tick(1.0 / 60);
        drawMs += Milliseconds(drawStart.at, Clock::now());
        state.SetIterationTime(drawMs / 1000.0);
        ++runs;
    }
    state.counters["load_ms"] = loadMs / static_cast<double>(runs ? runs : 1);
}
BENCHMARK(BM_GalleryFirstFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
