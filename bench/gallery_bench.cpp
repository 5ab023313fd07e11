// One frame of the gallery scene (assets/Scenes/Gallery.json) in the software renderer, offscreen at
// 540 x 960 (1080 x 1920 logical): the whole UI toolkit on one canvas, world sprites of every recipe kind,
// two rigs and a particle fountain. Reports allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "support/AllocationCounter.h"

namespace {

// The repository's assets/ (this file lives in bench/); OTTER_ASSETS overrides it.
std::string AssetsDir() {
    if (const char* dir = std::getenv("OTTER_ASSETS")) return dir;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

void BM_GalleryFrame(benchmark::State& state) {
    eng::Log::SetStderr(false);
    eng::Engine engine({true, true});
    eng::gfx::Renderer renderer;
    eng::gfx::Renderer::Options options;  // offscreen 540 x 960, software
    std::string error;
    if (!renderer.Open(options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.AddModule(&renderer);

    const std::string assets = AssetsDir();
    eng::Assets::Initialize(assets);
    bool finished = false, loaded = false;
    eng::Assets::LoadScene("Gallery", [&](bool ok) {
        finished = true;
        loaded = ok;
    });
    for (int i = 0; i < 30 && !finished; ++i) engine.Tick(1.0 / 60.0);
    if (!loaded) {
        state.SkipWithError(("the Gallery scene did not load from " + assets).c_str());
        engine.RemoveModule(&renderer);
        return;
    }
    // Warm up past a full loop of each rig and particle lifetime: uploads, layouts, glyphs, pools.
    for (int i = 0; i < 150; ++i) engine.Tick(1.0 / 60.0);

    const uint64_t before = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                         static_cast<double>(frames ? frames : 1);
    engine.RemoveModule(&renderer);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
