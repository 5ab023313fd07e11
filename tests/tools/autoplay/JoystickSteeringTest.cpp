// The driver walks the real game's player otter by the on-screen joystick alone: a finger on the
// stick's touch area, dragged toward the next corner, lifted on arrival. The otter moves only in frames
// that begin with the stick held, never faster than its speed, and follows a navmesh path around what
// blocks the straight line.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/Joystick.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Quilmar/UI/UISystem.h"
#include "autoplay/JoystickSteering.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "tools/autoplay/AutoplayTestKit.h"

namespace {

using autoplay::JoystickSteering;
using eng::Vec2;

class SteeringFixture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(booted.playable) << booted.error;
        // A fresh save starts the first-play guidance, whose first line holds the stick: read it away.
        for (int frame = 0; frame < 600 && booted.game.Stick()->IsLock; ++frame) {
            PopupConversation* line = GameRoot::GetInstance()->UISystem().GetUI<PopupConversation>();
            if (line && line->GetSceneObject().ActiveSelf() && !line->IsHiding()) line->Hide();
            booted.game.RunFrame();
        }
        ASSERT_FALSE(booted.game.Stick()->IsLock);
        // Its tap area takes touches until its hide has ended.
        for (int frame = 0; frame < 120; ++frame) {
            PopupConversation* line = GameRoot::GetInstance()->UISystem().GetUI<PopupConversation>();
            if (!line || !line->GetSceneObject().ActiveInHierarchy()) break;
            booted.game.RunFrame();
        }
    }

    JoystickSteering Steering(JoystickSteering::MeshSource mesh = {}) {
        return JoystickSteering(booted.game.Fingers(), booted.game.StickCentre(), std::move(mesh));
    }
    // Runs frames with the steering until it has arrived (at most `seconds` of game time); checks that
    // the otter moved only in frames that began with the stick held, at most its speed per fixed step.
    bool WalkUntilArrived(JoystickSteering& stick, double seconds,
                          const std::function<void(Vec2)>& eachFrame = {}) {
        autoplay::HeadlessGame& game = booted.game;
        const float perStep = game.Player()->PlayerSpeed * eng::Time::FixedDeltaTime();
        const double end = game.Seconds() + seconds;
        while (game.Seconds() < end) {
            const Vec2 before = booted.PlayerAt();
            stick.Update(before, game.Seconds());
            const bool held = game.Stick()->IsTouch();
            game.RunFrame();
            const float moved = (booted.PlayerAt() - before).Length();
            if (moved > 0) {
                EXPECT_TRUE(held) << "the otter moved without the stick held, at t=" << game.Seconds();
                EXPECT_LE(moved, perStep * 1.001f) << "faster than the joystick moves it";
            }
            if (eachFrame) eachFrame(booted.PlayerAt());
            if (stick.Arrived() && !stick.FingerDown() && !game.Stick()->IsTouch()) return true;
        }
        return false;
    }

    autoplay_test::Booted booted;
};

TEST_F(SteeringFixture, WalksThePlayerToEachPointAndLetsGoThere) {
    JoystickSteering stick = Steering();
    const Vec2 points[] = {{3.f, 2.f}, {-4.f, -1.5f}, {-4.f, 3.f}, {0.5f, 0.f}};
    for (Vec2 target : points) {
        SCOPED_TRACE(testing::Message() << "to (" << target.x << ", " << target.y << ")");
        stick.WalkTo(booted.PlayerAt(), target);
        ASSERT_TRUE(WalkUntilArrived(stick, 10));
        // Settled: a few frames later it still stands where it stopped.
        const Vec2 stopped = booted.PlayerAt();
        for (int i = 0; i < 10; ++i) booted.game.RunFrame();
        EXPECT_EQ(booted.PlayerAt(), stopped);
        EXPECT_LE((stopped - target).Length(), JoystickSteering::kArrival + 0.1f);
        EXPECT_EQ(booted.game.Player()->CurState, OtterBase::OtterState::Idle) << "let go: the otter stands";
    }
}

TEST_F(SteeringFixture, LeansTowardAPointOnceThereAndStopsWhenTold) {
    JoystickSteering stick = Steering();
    stick.WalkTo(booted.PlayerAt(), {2.f, 0.f}, Vec2{2.f, 5.f});
    const double end = booted.game.Seconds() + 5;
    while (booted.game.Seconds() < end && stick.GetState() != JoystickSteering::State::Leaning) {
        stick.Update(booted.PlayerAt(), booted.game.Seconds());
        booted.game.RunFrame();
    }
    ASSERT_EQ(stick.GetState(), JoystickSteering::State::Leaning);
    // Nothing solid there: the push carries it up until it has drifted off its spot, then it walks back.
    float highest = booted.PlayerAt().y;
    for (int i = 0; i < 120; ++i) {
        stick.Update(booted.PlayerAt(), booted.game.Seconds());
        booted.game.RunFrame();
        highest = std::max(highest, booted.PlayerAt().y);
        EXPECT_LE((booted.PlayerAt() - Vec2{2.f, 0.f}).Length(), 0.6f + 0.35f) << "stays by its spot";
    }
    EXPECT_GT(highest, 0.3f) << "it pushed toward the lean point";
    stick.Stop();
    stick.Update(booted.PlayerAt(), booted.game.Seconds());
    for (int i = 0; i < 3; ++i) booted.game.RunFrame();
    EXPECT_FALSE(booted.game.Stick()->IsTouch());
}

TEST_F(SteeringFixture, FollowsANavmeshPathAroundAnObstacle) {
    // A floor of 16 x 12 with a wall across the straight line from the otter to the target.
    eng::nav::NavMesh mesh;
    eng::nav::NavBuildInput input;
    input.walkable = {{{-8, -6}, {8, -6}, {8, 6}, {-8, 6}}};
    const eng::nav::NavObstacle wall{{2.5f, 0.f}, {1.f, 6.f}, 0.f};
    input.obstacles = {wall};
    auto op = mesh.StartRebuild(std::move(input));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
        mesh.Poll();
        if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->IsDone() && op->Succeeded()) << op->Error();

    JoystickSteering stick = Steering([&mesh] { return &mesh; });
    const Vec2 target{5.f, 0.f};
    stick.WalkTo(booted.PlayerAt(), target);
    EXPECT_GE(stick.Corners().size(), 3u) << "the path turns round the wall";
    bool inWall = false;
    ASSERT_TRUE(WalkUntilArrived(stick, 15, [&](Vec2 at) {
        inWall = inWall || (std::abs(at.x - wall.center.x) < 0.5f && std::abs(at.y - wall.center.y) < 3.f);
    }));
    EXPECT_FALSE(inWall) << "the otter went through the wall";
    EXPECT_LE((booted.PlayerAt() - target).Length(), JoystickSteering::kArrival + 0.1f);
}

}  // namespace
