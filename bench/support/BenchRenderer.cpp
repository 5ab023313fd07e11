#include "support/BenchRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/Fonts.h"

namespace bench_support {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

eng::Engine::Options DrawingVirtualClock() {
    eng::Log::SetStderr(false);  // before the engine: its start-up lines stay out of the results
    return {.virtualClock = true, .graphics = true};
}
}  // namespace

BenchRenderer::BenchRenderer() : engine_(DrawingVirtualClock()) {
    eng::gfx::Renderer::Options options;  // offscreen 540 x 960 output pixels, 1080 x 1920 logical
    options.backend = eng::gfx::Renderer::Backend::Software;
    if (!renderer_.Open(options, &error_)) return;
    engine_.AddModule(&renderer_);
    // Loaded now, so that a missing font is a reason to skip rather than frames without text.
    eng::gfx::Fonts::EnsureLoaded(&error_);
}

bool BenchRenderer::LoadScene(const std::string& address, int maxFrames) {
    if (!Ok()) return false;
    const std::string assets = AssetsDir();
    eng::RegisterEngineComponents();
    eng::Assets::Initialize(assets);
    // Shared with the callback, which may still run after a load that took too long.
    auto outcome = std::make_shared<std::optional<bool>>();
    eng::Assets::LoadScene(address, [outcome](bool ok) { *outcome = ok; });
    for (int i = 0; i < maxFrames && !outcome->has_value(); ++i) engine_.Tick(kFrameSeconds);
    if (outcome->value_or(false)) return true;
    error_ = "the " + address + " scene did not load from " + assets;
    return false;
}

void BenchRenderer::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(kFrameSeconds);
}

void BenchRenderer::SaveFrameIfAsked(const std::string& name) {
    const char* folder = std::getenv("OTTER_BENCH_FRAMES");
    if (!folder || !*folder) return;
    std::string error;
    if (!renderer_.SaveScreenshot(std::string(folder) + "/" + name + ".png", &error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

std::string BenchRenderer::AssetsDir() {
    if (const char* dir = std::getenv("OTTER_ASSETS")) return dir;
    return std::string(OTTER_SOURCE_DIR) + "/assets";
}

}  // namespace bench_support
