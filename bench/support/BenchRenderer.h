#pragma once
// What the rendering benchmarks share: a virtual-clock engine that draws, the offscreen software renderer
// at 540 x 960 output pixels (1080 x 1920 logical) as its module, the system fonts loaded, and on request
// the repository's assets/ with a scene loaded from them. A step that fails leaves Ok() false and says why
// in Error(), for benchmark::State::SkipWithError:
//     bench_support::BenchRenderer bench;
//     if (!bench.Ok()) return state.SkipWithError(bench.Error().c_str());
//     ... build the frame's content ...
//     bench.RunFrames(5);  // warm up
//     for (auto _ : state) bench.RunFrames(1);
#include <string>
#include "engine/core/Engine.h"
#include "engine/gfx/Renderer.h"

namespace bench_support {

class BenchRenderer {
  public:
    BenchRenderer();
    BenchRenderer(const BenchRenderer&) = delete;
    BenchRenderer& operator=(const BenchRenderer&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    eng::Engine& GetEngine() { return engine_; }
    eng::gfx::Renderer& GetRenderer() { return renderer_; }

    // Mounts AssetsDir() and loads the scene at `address`, running frames until it has loaded (at most
    // `maxFrames`). False, with Error(), when it does not.
    bool LoadScene(const std::string& address, int maxFrames = 30);
    // Frames of 1/60 s, each drawn.
    void RunFrames(int n);
    // With OTTER_BENCH_FRAMES set to a folder, writes the last drawn frame there as <name>.png, so that
    // a change to the draw code can be compared pixel for pixel with the frame before it.
    void SaveFrameIfAsked(const std::string& name);

    // The repository's assets/; OTTER_ASSETS overrides it.
    static std::string AssetsDir();

  private:
    eng::gfx::Renderer renderer_;  // outlives the engine, whose shutdown closes it
    eng::Engine engine_;
    std::string error_;
};

}  // namespace bench_support
