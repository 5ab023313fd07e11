#pragma once
// The real game booted to its stage for the joystick and camera tests, with what they share: the
// joystick's and the camera's objects, screen points on the joystick area and on the world, a counter
// of fixed steps and a way to line frames up with them.
//
//     camera_test::Booted game;                  // desktop: the wheel zooms
//     camera_test::Booted phone(eng::PlatformKind::Android);  // a phone: fingers zoom
#include <gtest/gtest.h>

#include <optional>

#include "Game/Shell/Joystick.h"
#include "Game/Shell/PanAndZoom.h"
#include "Game/Shell/ShellTestKit.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Platform.h"
#include "support/InputDriver.h"

namespace camera_test {

// Inside the joystick's touch area (the lower 60 % of the 1080 x 1920 screen) and above it, on the world.
inline constexpr eng::Vec2 kStickPoint{540.f, 500.f};
inline constexpr eng::Vec2 kWorldPoint{540.f, 1600.f};

// Counts fixed steps (the test's own clock of the physics rate).
class FixedStepCounter : public eng::Component {
  public:
    int steps = 0;

  protected:
    void FixedUpdate() override { ++steps; }
};

class Booted {
  public:
    // The platform is set before the game starts: the camera decides at its start whether the mouse
    // wheel or the fingers zoom.
    explicit Booted(std::optional<eng::PlatformKind> platform = std::nullopt) {
        eng::Platform::SetKindForTests(platform);
        H().Input();  // the executable's input module, there before the game starts
        booted = game.BootToStage();
        EXPECT_TRUE(booted) << "the stage never arrived";
        if (!booted) return;
        // A player past the first play: no drag hint (and no guidance) over the stage and the joystick.
        game.Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        // The joystick is bound, the camera has taken its starting size and the loading cover (which
        // takes every touch) is gone.
        EXPECT_TRUE(H().RunUntil(
            [this] {
                return Stick() && Stick()->Player() && Camera() && Camera()->OrthographicSize() == 12.f &&
                       !game.CoverUp();
            },
            400));
        eng::SceneObject* counterObject = eng::SceneObject::Create("FixedStepCounter");
        counter = counterObject->AddComponent<FixedStepCounter>();
    }
    ~Booted() { eng::Platform::SetKindForTests(std::nullopt); }

    testing_support::Harness& H() { return game.H(); }
    testing_support::InputDriver& Fingers() { return game.H().Fingers(); }
    Joystick* Stick() const { return game.Root() ? game.Root()->GetJoyStick() : nullptr; }
    OtterBase* Player() const { return game.Tycoon() ? game.Tycoon()->GetPlayer() : nullptr; }
    PanAndZoom* Pan() const { return game.Tycoon() ? game.Tycoon()->IngameCamera() : nullptr; }
    eng::gfx::Camera* Camera() const { return game.Tycoon() ? game.Tycoon()->MainCamera() : nullptr; }
    eng::Vec3 PlayerAt() const { return Player()->GetTransform().Position(); }
    eng::Vec3 CameraAt() const { return Camera()->GetTransform().Position(); }
    int Steps() const { return counter.Get()->steps; }

    // Runs tiny frames until one holds a fixed step: afterwards less than 1 ms is accumulated toward the
    // next step, so a frame of dt runs exactly floor(dt / 0.02) steps (up to 0.019 s: none).
    void AlignToFixedStep() {
        const int before = Steps();
        while (Steps() == before) H().RunFrame(0.001);
    }
    // One frame of `dt` seconds that runs exactly `steps` fixed steps (after AlignToFixedStep).
    void FrameWithSteps(double dt, int steps) {
        const int before = Steps();
        H().RunFrame(dt);
        EXPECT_EQ(Steps() - before, steps) << "a frame of " << dt << " s";
    }

    shell_test::Game game;
    bool booted = false;
    eng::Ref<FixedStepCounter> counter;  // on an object of the game scene
};

}  // namespace camera_test
