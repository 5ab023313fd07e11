// A new player's boot, headless on the virtual clock: from a fresh engine and the asset catalog of the
// repository's assets/ (OTTER_ASSETS overrides it) through the boot scene, the game root's start-up and
// the game scene, to the first frame in which the stage is present under InGameTycoon (the loading cover
// is still up then: it lifts 2 s of game time later). Each boot has a data folder of its own, empty, so
// it reads no save and makes the first-run grant. The network time is fixed (no request); the window,
// the fonts and the renderer, which the executable opens once per process, are left out.
// Reports the frames of 1/60 s the boot took.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/RegisterGameComponents.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/TimeSystem.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "support/BenchRenderer.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 600;  // a boot that takes longer has failed

// An empty data folder, removed with it.
class FreshDataFolder {
  public:
    FreshDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "otter-boot-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        eng::Files::SetDataDir(path_);
    }
    ~FreshDataFolder() {
        eng::Files::SetDataDir("");
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    bool Ok() const { return !path_.empty(); }

  private:
    std::string path_;
};

bool StagePresent() {
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* mode = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    return mode && mode->curInGameStage.Get();
}

// Frames until the stage is there, as the executable runs them; -1 when it never came.
int BootToStage(const std::string& assets) {
    eng::Engine engine({.virtualClock = true, .graphics = false});
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    GameRoot::BeginBoot();
    const auto catalog = eng::Assets::Initialize(assets);
    bool bootRequested = false;
    for (int frame = 1; frame <= kMaxFrames; ++frame) {
        engine.Tick(kFrameSeconds);
        if (!bootRequested && catalog->IsDone()) {
            bootRequested = true;
            eng::Assets::LoadScene("Boot", [](bool) {});
        }
        if (StagePresent()) return frame;
    }
    return -1;
}

void BM_BootToFirstStageFrame(benchmark::State& state) {
    eng::Log::SetStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TimeSystem::Settings time;
    time.fixedStartTime = eng::DateTime{2024, 3, 5, 12, 0, 0};
    TimeSystem::SetSettings(time);
    const std::string assets = bench_support::BenchRenderer::AssetsDir();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<FreshDataFolder>();
        if (!folder->Ok()) {
            state.SkipWithError("no temporary data folder");
            break;
        }
        state.ResumeTiming();
        frames = BootToStage(assets);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
        if (frames < 0) {
            state.SkipWithError(("no stage within " + std::to_string(kMaxFrames) + " frames from " + assets +
                                 (GameRoot::StartUpError().empty() ? "" : ": " + GameRoot::StartUpError()))
                                    .c_str());
            break;
        }
    }
    state.counters["frames_to_stage"] = frames;
    TimeSystem::SetSettings({});
    eng::audio::Audio::Close();
}
// A boot takes a good part of a second: a longer minimum time, for more than one of them.
BENCHMARK(BM_BootToFirstStageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
