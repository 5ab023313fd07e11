#include "AppRunner.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include "DisplayCheck.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/RegisterGameComponents.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "GameIdentity.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/devtools/DebugConsole.h"
#include "engine/gfx/Fonts.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileSizeSignal.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlPlatform.h"

namespace otter {

namespace {

std::string DefaultAssetsDir() {
    return std::string(OTTER_SOURCE_DIR) + "/assets";
}

// Sleeps the rest of a frame at the target rate (windowed, real-clock runs only).
class FrameLimiter {
  public:
    void Wait(int fps) {
        if (fps <= 0) return;
        auto period = std::chrono::duration<double>(1.0 / fps);
        auto next = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        auto now = std::chrono::steady_clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        last_ = std::max(next, now);
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Why the run ends now (--frames or --seconds reached), or null while it goes on.
const char* RunLimitReached(const AppOptions& options) {
    if (options.frames >= 0 && eng::Time::FrameCount() >= static_cast<uint64_t>(options.frames))
        return "the --frames limit";
    if (options.seconds >= 0 && eng::Time::UnscaledTimeSinceStart() >= options.seconds)
        return "the --seconds limit";
    return nullptr;
}

}  // namespace

int RunApp(const AppOptions& options) {
    // Over a file-size limit a write must fail (and the save say so), not kill the game.
    eng::FileSizeSignal::Ignore();
    // SIGINT and SIGTERM quit as closing the window does, saving first; taken before anything else so
    // that one arriving during start-up is not lost.
    eng::QuitSignals::Install();
    const bool windowed = !options.headless;
    if (windowed) {
        if (std::optional<std::string> reason = MissingDisplay()) {
            std::fprintf(stderr,
                         "otter-shop: no display (%s); run with --headless to play without a window\n",
                         reason->c_str());
            return 1;
        }
    }
    eng::AppIdentity::Set(GameIdentity());
    if (!options.dataDir.empty()) eng::Files::SetDataDir(options.dataDir);
    // One game per data folder, held until the process ends: a second one would overwrite the first's
    // progress with its own. Taken before the log file opens, so the running game's log stays its own.
    std::string lockError;
    const std::shared_ptr<const eng::DataFolderLock> folderLock = eng::DataFolderLock::Acquire(
        eng::Files::DataDir(), UserDataSystem::dataFolderLockFileName, &lockError);
    if (!folderLock) {
        std::fprintf(
            stderr,
            "otter-shop: %s.\nOnly one Otter Shop can use a data folder at a time: close the other one, "
            "or start this one with --data-dir on another folder.\n",
            lockError.c_str());
        return 1;
    }
    eng::Log::OpenFile(eng::Files::PathInData("otter-shop.log"));

    if (options.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (options.headless && !SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The platform outlives the engine: the engine's shutdown still calls into its modules.
    eng::SdlPlatform platform;
    eng::gfx::Renderer renderer;
    eng::input::InputSystem input;
    const bool draws = windowed || !options.screenshot.empty();
    eng::Engine engine({options.fast, draws});
    std::string error;
    if (!platform.Open({.window = windowed}, &error)) {
        if (windowed) {
            std::fprintf(stderr, "otter-shop: %s; run with --headless to play without a window\n",
                         error.c_str());
        } else {
            std::fprintf(stderr, "otter-shop: %s\n", error.c_str());
        }
        return 1;
    }
    engine.AddModule(&platform);
    // Every text of the game needs the CJK and emoji fonts: without them, stop now and say which
    // package to install rather than draw empty labels.
    if (!eng::gfx::Fonts::EnsureLoaded(&error)) {
        std::fprintf(stderr, "otter-shop: %s\n", error.c_str());
        return 1;
    }
    input.Attach(platform);
    engine.AddModule(&input);
    if (draws) {
        eng::gfx::Renderer::Options ro;
        ro.window = platform.Window();  // null when headless: an offscreen 540 x 960 software target
        if (!renderer.Open(ro, &error)) {
            std::fprintf(stderr, "otter-shop: %s\n", error.c_str());
            return 1;
        }
        engine.AddModule(&renderer);
    }

    std::string assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    auto init = eng::Assets::Initialize(assetsDir);
    // The log on screen, behind its key (F1), for whoever plays in a window.
    if (windowed) eng::devtools::DebugConsole::Spawn();
    // A shown ad is drawn only where someone can see it and close it.
    AdManager::SetShowAdsOnScreen(windowed);
    bool sceneStarted = false;
    bool sceneFailed = false;
    FrameLimiter limiter;
    const double frameSeconds = 1.0 / 60.0;

    while (!engine.QuitRequested()) {
        // A limit ends the run like any normal quit: through the background, so the game saves.
        if (const char* limit = RunLimitReached(options)) {
            engine.Quit(limit);
            break;
        }
        engine.Tick(frameSeconds);
        if (!sceneStarted && init->IsDone()) {
            sceneStarted = true;
            if (!eng::Assets::IsInitialized()) {
                std::fprintf(stderr, "otter-shop: the asset catalog in %s could not be read (see the log)\n",
                             assetsDir.c_str());
                return 1;
            }
            eng::Assets::LoadScene(options.scene, [&sceneFailed, &options](bool ok) {
                if (!ok) {
                    sceneFailed = true;
                    eng::Log::Errorf("first scene '{}' did not load", options.scene);
                }
            });
        }
        if (sceneFailed) return 1;
        if (!options.fast) limiter.Wait(eng::Platform::TargetFrameRate());
    }
    eng::Log::Infof("otter-shop: ran {} frames", eng::Time::FrameCount());
    if (!GameRoot::StartUpError().empty()) {
        std::fprintf(stderr, "otter-shop: the game could not start: %s (see the log)\n",
                     GameRoot::StartUpError().c_str());
        return 1;
    }
    if (!options.screenshot.empty()) {
        if (!renderer.SaveScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "otter-shop: %s\n", error.c_str());
            return 1;
        }
        std::printf("otter-shop: wrote %s\n", options.screenshot.c_str());
    }
    eng::audio::Audio::Close();
    return 0;
}

}  // namespace otter
