#pragma once
// The real game, headless on the virtual clock, as the executable runs it with --headless --fast: the
// engine without graphics, the input module (fed by the input test driver), the repository's assets,
// the boot scene, the game root's start-up and the game scene with its stage. The network start time is
// fixed and the game's random draws are seeded, so a run can be repeated.
//
//     HeadlessGame game({.assetsDir = ..., .dataDir = ..., .stage = 2, .seed = 7});
//     if (game.Boot(&error) != HeadlessGame::Booted::Playable) ...
//     game.RunFrame();  // 1/60 s
//
// One per process at a time (the engine and the game root are single).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vec.h"

class GameRoot;
class InGameStage;
class InGameTycoon;
class Joystick;
class OtterBase;
class PopupDragTuto;
class UserDataSystem;
namespace eng {
class Engine;
}
namespace eng::input {
class InputSystem;
}
namespace eng::gfx {
class Renderer;
}
namespace testing_support {
class InputDriver;
}

namespace autoplay {

class HeadlessGame {
  public:
    struct Settings {
        std::string assetsDir;  // the game's assets (catalog.json inside)
        std::string dataDir;    // an existing folder without a save: the game's data folder and its log
        int32_t stage = 1;      // the save starts on this stage
        uint64_t seed = 1;      // seeds eng::Random::Global()
        bool drawable = false;  // the engine runs its render step, so that SaveScreenshot can draw
        // The data folder's save is played as it is (WriteEverythingBoughtSave wrote it): no stage start
        // is written before the boot.
        bool playSavedGame = false;
    };
    enum class Booted {
        Playable,     // the stage is there, the joystick drives the player, cover and drag hint are gone
        NoSuchStage,  // the game has no stage of that number
        Failed,       // anything else; see the error
    };
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessGame(Settings settings);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Writes the stage save (stage > 1, unless playSavedGame), loads the boot scene and runs frames until
    // play can begin (at most 60 game seconds).
    Booted Boot(std::string* error);
    void RunFrame();
    // Called after every frame with the wall seconds its engine tick took (null: none).
    void SetFrameObserver(std::function<void(double wallSeconds)> observer);
    // Draws the current world once with the offscreen software renderer (540 x 960) and writes it as PNG.
    // Needs Settings::drawable. Simulation frames before it are not drawn, so a run stays fast.
    bool SaveScreenshot(const std::string& path, std::string* error);
    // Opens that renderer (once) with the system fonts: every later frame is drawn. Needs
    // Settings::drawable.
    bool StartDrawing(std::string* error);
    // Game seconds since the engine started.
    double Seconds() const;
    uint64_t Frames() const;

    GameRoot* Root() const;
    UserDataSystem* Data() const;
    InGameTycoon* Tycoon() const;
    InGameStage* Stage() const;
    OtterBase* Player() const;
    Joystick* Stick() const;
    // The centre of the joystick's touch area, screen px.
    eng::Vec2 StickCentre() const;
    testing_support::InputDriver& Fingers() { return *fingers; }
    const Settings& GetSettings() const { return settings; }

    // The stage is there, the joystick drives the player, no loading cover or drag hint is up.
    bool Playable() const;
    // Taps the drag hint away, as a player would, once it is up and takes taps (runs two frames then).
    void TapAwayDragHint();

  private:
    // The first start's drag hint while it is up (hiding included), else null.
    PopupDragTuto* DragHint() const;

    Settings settings;
    std::unique_ptr<eng::input::InputSystem> input;  // outlives the engine, whose shutdown calls it
    std::unique_ptr<eng::gfx::Renderer> renderer;    // the same; made by the first SaveScreenshot
    std::unique_ptr<testing_support::InputDriver> fingers;
    std::unique_ptr<eng::Engine> engine;
    std::function<void(double)> frameObserver;
};

}  // namespace autoplay
