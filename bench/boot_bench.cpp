// A new player's boot, headless on the virtual clock: from a fresh engine and the asset catalog of the
// repository's assets/ (OTTER_ASSETS overrides it) through the boot scene, the game root's start-up and
// the game scene, to the first frame in which the stage is present under InGameTycoon (the loading cover
// is still up then: it lifts 2 s of game time later). Each boot has a data folder of its own, empty, so
// it reads no save and makes the first-run grant. The network time is fixed (no request); the window,
// the fonts and the renderer, which the executable opens once per process, are left out.
// Reports the frames of 1/60 s the boot took, and the longest single frame of the boot as the player
// sees it (longest_frame_ms, the least of the run's boots): from the first frame through the frame the
// loading cover lifts and every sound asked for meanwhile has reached the mixer (the music starts
// behind the cover). Those later frames are left out of the boot's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/RegisterGameComponents.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioStartQueue.h"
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

bool CoverUp() {
    GameRoot* root = GameRoot::GetInstance();
    const LoadingBasic* cover = root ? root->Loading.Get() : nullptr;
    return !cover || cover->IsShown();
}

double TickMs(eng::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.Tick(kFrameSeconds);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Boot {
    int framesToStage = -1;  // -1: the stage never came
    double longestMs = 0.0;  // wall, of one frame
};

// Frames until the stage is there, as the executable runs them; then, untimed, the rest of the boot.
Boot BootToStage(benchmark::State& state, const std::string& assets) {
    eng::Engine engine({.virtualClock = true, .graphics = false});
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    GameRoot::BeginBoot();
    const auto catalog = eng::Assets::Initialize(assets);
    Boot boot;
    bool bootRequested = false;
    for (int frame = 1; frame <= kMaxFrames; ++frame) {
        boot.longestMs = std::max(boot.longestMs, TickMs(engine));
        if (!bootRequested && catalog->IsDone()) {
            bootRequested = true;
            eng::Assets::LoadScene("Boot", [](bool) {});
        }
        if (StagePresent()) {
            boot.framesToStage = frame;
            break;
        }
    }
    if (boot.framesToStage < 0) return boot;
    state.PauseTiming();
    for (int frame = boot.framesToStage; frame <= kMaxFrames; ++frame) {
        if (!CoverUp()) {
            if (eng::audio::AudioStartQueue::Waiting() == 0) break;
            // A frame of the virtual clock takes microseconds: give a worker the real time the
            // frames behind the cover would have given it, then measure the frame that starts its sound.
            eng::audio::Audio::WaitForSyntheses();
        }
        boot.longestMs = std::max(boot.longestMs, TickMs(engine));
    }
    state.ResumeTiming();
    return boot;
}

void BM_BootToFirstStageFrame(benchmark::State& state) {
    eng::Log::SetStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TimeSystem::Settings time;
    time.fixedStartTime = eng::DateTime{2024, 3, 5, 12, 0, 0};
    TimeSystem::SetSettings(time);
    const std::string assets = bench_support::BenchRenderer::AssetsDir();
    int frames = 0;
    double longestFrameMs = 0.0;  // the least over the boots of the run
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<FreshDataFolder>();
        if (!folder->Ok()) {
            state.SkipWithError("no temporary data folder");
            break;
        }
        state.ResumeTiming();
        const Boot boot = BootToStage(state, assets);
        frames = boot.framesToStage;
        longestFrameMs = longestFrameMs == 0.0 ? boot.longestMs : std::min(longestFrameMs, boot.longestMs);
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
    state.counters["longest_frame_ms"] = longestFrameMs;
    TimeSystem::SetSettings({});
    eng::audio::Audio::Close();
}
// A boot takes a good part of a second: a longer minimum time, for more than one of them.
BENCHMARK(BM_BootToFirstStageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
