/*
 * Drives an engine tick by tick for tests. The gesture helpers alternate finger events with ticks,
 * sharing one finger and one input module built on first use, while the lookups walk scene objects
 * by name. The constructor sets the global log, data folder and time scale, and the destructor
 * puts back the data folder and stderr logging once the engine has gone.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/ui/RectTransform.h"
#include "support/InputDriver.h"

namespace testing_support {

namespace {
// The driver's finger for Tap and Drag.
constexpr int kTapFinger = 0;
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(options) {
    eng::Log::SetStderr(false);
    eng::Files::SetDataDir(dataFolder_.Root());
    engine_ = std::make_unique<eng::Engine>(eng::Engine::Options{true, false});
    eng::Time::SetTimeScale(1.f);
    if (options_.mountAssets) {
        eng::RegisterEngineComponents();
        eng::Assets::Initialize(AssetsDir());
        eng::Assets::SetLatencyFrames(options_.assetLatencyFrames);
    }
}

std::string Harness::AssetsDir() {
    return std::string(OTTER_SOURCE_DIR) + "/assets";
}

Harness::~Harness() {
    // Reset here rather than left to member destruction, so that shutdown still runs with the
    // temporary data folder set and stderr logging off.
    engine_.reset();
    eng::Files::SetDataDir("");
    eng::Log::SetStderr(true);
}

void Harness::RunFrame(double dt) {
    engine_->Tick(dt);
}

void Harness::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Tick(options_.frameSeconds);
}

void Harness::RunSeconds(double seconds) {
    // Summed frame times can land a hair below the target, and the small slack stops that from
    // costing an extra frame: half a second at 1/60 is meant to take 30 ticks, not 31.
    double end = eng::Time::UnscaledTimeSinceStart() + seconds - 1e-9;
    while (eng::Time::UnscaledTimeSinceStart() < end) engine_->Tick(options_.frameSeconds);
}

eng::input::InputSystem& Harness::Input() {
    if (!input_) {
        input_ = std::make_unique<eng::input::InputSystem>();
        // The engine gets a plain pointer while input_ keeps ownership, so the module must live as
        // long as the engine.
        engine_->AddModule(input_.get());
    }
    return *input_;
}

InputDriver& Harness::Fingers() {
    if (!fingers_) fingers_ = std::make_unique<InputDriver>(Input());
    return *fingers_;
}

void Harness::Tap(eng::Vec2 screen) {
    Fingers().Begin(kTapFinger, screen);
    RunFrames(1);
    Fingers().End(kTapFinger);
    RunFrames(1);
}

void Harness::Tap(const eng::SceneObject& uiElement) {
    Tap(ScreenCentre(uiElement));
}

void Harness::Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    Fingers().Begin(kTapFinger, from);
    RunFrames(1);
    // Counts from 1 so that the last move lands exactly on `to`: from x 0 to 100 in 4 steps the
    // finger visits 25, 50, 75 and 100, six frames in all with press and lift. With no steps it
    // lifts where it landed.
    for (int i = 1; i <= steps; ++i) {
        Fingers().MoveTo(kTapFinger,
                         eng::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        RunFrames(1);
    }
    Fingers().End(kTapFinger);
    RunFrames(1);
}

eng::Vec2 Harness::ScreenCentre(const eng::SceneObject& uiElement) {
    auto* rect = uiElement.GetComponent<eng::ui::RectTransform>();
    if (!rect) {
        ADD_FAILURE() << uiElement.Name() << " has no RectTransform to find its centre";
        return {};
    }
    const auto corners = rect->WorldCorners();
    // Relies on corners 0 and 2 being opposite each other; their midpoint is the centre even when
    // the element is rotated.
    return (corners[0] + corners[2]) * 0.5f;
}

eng::SceneObject* Harness::FindObject(std::string_view path) {
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path. "Panel/Ok/Label" looks up "Panel" and then
    // "Ok/Label" below it; if that first "Panel" lacks the rest, no other "Panel" is tried.
    eng::SceneObject* first = eng::SceneObject::Find(path.substr(0, slash), true);
    if (!first || slash == std::string_view::npos) return first;
    return FindObject(*first, path.substr(slash + 1));
}

eng::SceneObject* Harness::FindObject(const eng::SceneObject& from, std::string_view path) {
    eng::Transform* below = from.GetTransform().Find(path);
    return below ? &below->GetSceneObject() : nullptr;
}

std::string Harness::Screenshot(std::string_view name) {
    eng::gfx::Renderer* renderer = eng::gfx::Renderer::Get();
    if (!renderer || !renderer->IsOpen()) {
        ADD_FAILURE() << "no open renderer to take the screenshot '" << name << "' from";
        return {};
    }
    std::string folder = DataDir();
    // A variable that is set but empty counts as unset, leaving the data folder in use.
    if (const char* dir = std::getenv("OTTER_SCREENSHOT_DIR"); dir && *dir) {
        folder = dir;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    const std::string path = (std::filesystem::path(folder) / (std::string(name) + ".png")).string();
    std::string error;
    if (!renderer->SaveScreenshot(path, &error)) {
        ADD_FAILURE() << "screenshot '" << name << "': " << error;
        return {};
    }
    return path;
}

}  // namespace testing_support
