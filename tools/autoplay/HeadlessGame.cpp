/*
 * Runs the game inside the calling process, one fixed 1/60 s tick at a time. Construction sets the
 * process-wide settings (data folder, log, random seed, start time) and builds input and engine;
 * Boot then ticks until the stage accepts play, and from there the caller drives RunFrame. The
 * getters look their object up from the game root on each call, so they give null until that part
 * exists. The renderer joins the engine only through StartDrawing, which the first screenshot
 * calls if nobody has before.
 */
#include "autoplay/HeadlessGame.h"

#include <chrono>
#include <cstdlib>

#include "Game/Data/UserDataSystem.h"
#include "Game/RegisterGameComponents.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/UI/LoadingBasic.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "autoplay/StageStartSave.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Fonts.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/InputDriver.h"

namespace autoplay {

namespace {
// The network start time of every run (local): runs repeat whatever the wall clock says.
const eng::DateTime kStartTime{2024, 3, 5, 12, 0, 0};
// Game time, so a slow machine gets as many frames as a fast one: 60 s at 1/60 s a frame is 3600.
constexpr double kBootLimitSeconds = 60;
}  // namespace

// The data folder is set before the log is opened, because the log's path is resolved in it. The
// engine gets its modules as plain pointers; this object keeps ownership of them.
HeadlessGame::HeadlessGame(Settings s) : settings(std::move(s)) {
    // Silent, as the executable runs headless (an explicit driver in the environment wins).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Files::SetDataDir(settings.dataDir);
    // The game's log goes to its data folder, as the executable's does; the terminal gets the report.
    eng::Log::SetStderr(false);
    eng::Log::OpenFile(eng::Files::PathInData("otter-shop.log"));
    input = std::make_unique<eng::input::InputSystem>();
    fingers = std::make_unique<testing_support::InputDriver>(*input);
    engine = std::make_unique<eng::Engine>(
        eng::Engine::Options{.virtualClock = true, .graphics = settings.drawable});
    engine->AddModule(input.get());
    eng::Time::SetTimeScale(1.f);
    eng::Random::Global().Seed(settings.seed);
    TimeSystem::Settings time;
    time.fixedStartTime = kStartTime;
    TimeSystem::SetSettings(time);
}

// The engine goes first, while the modules it calls at shutdown still exist and the log is still
// open. Then the process-wide settings are reset, so that they do not leak into whatever the
// process runs next.
HeadlessGame::~HeadlessGame() {
    engine.reset();
    TimeSystem::SetSettings({});
    eng::Log::OpenFile("");
    eng::Log::SetStderr(true);
    eng::Files::SetDataDir("");
}

HeadlessGame::Booted HeadlessGame::Boot(std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return Booted::Failed;
    };
    // Written before any frame runs, so that the boot finds it. Stage 1 needs none, as a folder
    // without a save starts there. The writer gets the error string itself, so no text is added
    // here.
    if (settings.stage > 1 && !settings.playSavedGame && !WriteStageStartSave(settings.stage, error))
        return Booted::Failed;
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    GameRoot::BeginBoot();
    const auto catalog = eng::Assets::Initialize(settings.assetsDir);
    while (!catalog->IsDone()) RunFrame();
    // The catalog can be done and still have failed, so the result is checked apart.
    if (!eng::Assets::IsInitialized())
        return fail("the asset catalog in " + settings.assetsDir + " could not be read (see the log)");
    bool sceneFailed = false;
    eng::Assets::LoadScene("Boot", [&sceneFailed](bool ok) { sceneFailed = !ok; });
    const double limit = Seconds() + kBootLimitSeconds;
    // Each pass also looks for the known failures, so that a bad scene or start-up is reported
    // with its cause at once instead of as a time-out.
    while (!Playable() && Seconds() < limit) {
        // The hint counts as not playable and would hold the loop until the limit if nobody tapped
        // it.
        TapAwayDragHint();
        RunFrame();
        if (sceneFailed) return fail("the boot scene did not load (see the log)");
        if (!GameRoot::StartUpError().empty())
            return fail("the game could not start: " + GameRoot::StartUpError());
        // Once the tables are there, a stage without its row never comes.
        if (const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
            stages && !stages->GetData(settings.stage)) {
            if (error) *error = "the game has no stage " + std::to_string(settings.stage);
            return Booted::NoSuchStage;
        }
    }
    if (!Playable())
        return fail("the game was not playable after " + std::to_string(int(kBootLimitSeconds)) +
                    " game seconds (stage, joystick or loading cover; see the log)");
    return Booted::Playable;
}

// The player must exist before it is compared with the joystick's, since two nulls would otherwise
// match. A missing cover object counts as no cover.
bool HeadlessGame::Playable() const {
    const Joystick* stick = Stick();
    const GameRoot* root = Root();
    const LoadingBasic* cover = root ? root->Loading.Get() : nullptr;
    return Stage() && Player() && stick && stick->Player() == Player() && !(cover && cover->IsShown()) &&
           !DragHint();
}

PopupDragTuto* HeadlessGame::DragHint() const {
    GameRoot* root = Root();
    PopupDragTuto* hint = root ? root->UISystem().GetUI<PopupDragTuto>() : nullptr;
    return hint && hint->GetSceneObject().ActiveSelf() ? hint : nullptr;
}

// Press and release lie one frame apart so that the game sees the finger down before it lifts.
// With no hint, or a button that takes no taps yet, no frame is run and Boot tries again on its
// next pass.
void HeadlessGame::TapAwayDragHint() {
    const PopupDragTuto* hint = DragHint();
    const eng::ui::Button* close = hint ? hint->closeBtn.Get() : nullptr;
    if (!close || !close->IsInteractable()) return;
    // A tap anywhere closes it; the player taps where the joystick waits.
    constexpr int kFinger = 0;
    fingers->Begin(kFinger, StickCentre());
    RunFrame();
    fingers->End(kFinger);
    RunFrame();
}

bool HeadlessGame::StartDrawing(std::string* error) {
    if (!settings.drawable) {
        if (error) *error = "the game was not started drawable";
        return false;
    }
    if (renderer) return true;
    // Kept in a local until both the renderer and the fonts are ready: after a failure the member
    // stays null and a later call starts afresh.
    auto opened = std::make_unique<eng::gfx::Renderer>();
    eng::gfx::Renderer::Options options;  // offscreen 540 x 960 output pixels
    options.backend = eng::gfx::Renderer::Backend::Software;
    if (!opened->Open(options, error) || !eng::gfx::Fonts::EnsureLoaded(error)) return false;
    renderer = std::move(opened);
    engine->AddModule(renderer.get());
    return true;
}

bool HeadlessGame::SaveScreenshot(const std::string& path, std::string* error) {
    if (!StartDrawing(error)) return false;
    // Drawing happens inside a tick, so taking a picture also moves the game on by 1/60 s.
    RunFrame();  // drawn
    return renderer->SaveScreenshot(path, error);
}

void HeadlessGame::RunFrame() {
    if (!frameObserver) return engine->Tick(kFrameSeconds);
    const auto begin = std::chrono::steady_clock::now();
    engine->Tick(kFrameSeconds);
    frameObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
}

void HeadlessGame::SetFrameObserver(std::function<void(double wallSeconds)> observer) {
    frameObserver = std::move(observer);
}

double HeadlessGame::Seconds() const {
    return eng::Time::UnscaledTimeSinceStart();
}

uint64_t HeadlessGame::Frames() const {
    return eng::Time::FrameCount();
}

GameRoot* HeadlessGame::Root() const {
    return GameRoot::GetInstance();
}

UserDataSystem* HeadlessGame::Data() const {
    GameRoot* root = Root();
    return root ? &root->UserData() : nullptr;
}

InGameTycoon* HeadlessGame::Tycoon() const {
    GameRoot* root = Root();
    return root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
}

InGameStage* HeadlessGame::Stage() const {
    InGameTycoon* mode = Tycoon();
    return mode ? mode->curInGameStage.Get() : nullptr;
}

OtterBase* HeadlessGame::Player() const {
    InGameTycoon* mode = Tycoon();
    return mode ? mode->GetPlayer() : nullptr;
}

Joystick* HeadlessGame::Stick() const {
    GameRoot* root = Root();
    return root ? root->GetJoyStick() : nullptr;
}

eng::Vec2 HeadlessGame::StickCentre() const {
    const Joystick* stick = Stick();
    auto* rect = stick ? stick->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect) return {540.f, 500.f};  // the lower part of the 1080 x 1920 screen, where the stick lives
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the middle: (100, 200) and (500, 600) give
    // (300, 400).
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace autoplay
