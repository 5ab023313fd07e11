// The joystick of the real game root, driven by fingers (and the mouse) through the input module: the
// player's otter it moves at each fixed step, the lock, a second finger, and what is shown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>

#include "Game/Shell/CameraInputKit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using camera_test::kStickPoint;
using camera_test::kWorldPoint;
using eng::Vec2;
using eng::Vec3;
using State = OtterBase::OtterState;

// Absolute tolerance for motion steps and for offsets expected to be zero. Knob distances of up to
// 160 px are compared with the wider 1e-3.
constexpr float kNear = 1e-4f;

class JoystickFixture : public testing::Test {
  protected:
    // The game boots when the member is constructed; this only checks the outcome. A failed
    // assertion in SetUp keeps the test body from running, so the bodies can use the player and
    // the joystick without checks of their own.
    void SetUp() override { ASSERT_TRUE(game.booted); }

    bool BaseShown() const { return Stick()->_joystickBack->GetSceneObject().ActiveInHierarchy(); }
    // Local to the knob's parent, so zero means the centre of the base.
    Vec2 KnobOffset() const { return Stick()->_joystickHead->GetTransform().LocalPosition().xy(); }
    // A world position, compared directly with finger positions: one unit of the joystick's canvas
    // is taken as one screen pixel.
    Vec2 BaseAt() const { return Stick()->_joystickBack->GetTransform().Position().xy(); }
    float Radius() const {
        return Stick()->_joystickBack->GetComponent<eng::ui::RectTransform>()->Rect().w * 0.5f;
    }
    Joystick* Stick() const { return game.Stick(); }
    testing_support::InputDriver& Fingers() { return game.Fingers(); }

    // Puts finger 0 down at `from` and drags it to `to`; the frames after it run until the joystick took
    // the new direction (it is read at the UI step, after that frame's fixed steps).
    void Hold(Vec2 from, Vec2 to) {
        // The press gets a frame of its own before the drag, so the base is placed at `from` and
        // the move is then measured from there.
        Fingers().Begin(0, from);
        game.H().RunFrames(1);
        Fingers().MoveTo(0, to);
        game.H().RunFrames(1);
    }

    // Runs `frames` frames and gives the player's displacement per fixed step they held.
    Vec3 StepOver(int frames) {
        const Vec3 before = game.PlayerAt();
        const int steps = game.Steps();
        game.H().RunFrames(frames);
        // The number of fixed steps in a frame may vary, so the distance is divided by the steps
        // actually run. A move of 1 unit over 10 steps gives 0.1.
        const int held = game.Steps() - steps;
        // Without a fixed step the division below would have no meaning.
        EXPECT_GT(held, 0);
        return (game.PlayerAt() - before) * (1.f / static_cast<float>(held));
    }

    camera_test::Booted game;
};

TEST_F(JoystickFixture, IsBoundToThePlayerShownWithoutItsBaseAndSetsTheCameraOnInit) {
    EXPECT_EQ(Stick()->Player(), game.Player());
    EXPECT_TRUE(Stick()->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(BaseShown()) << "the base appears only under a finger";
    EXPECT_FLOAT_EQ(Radius(), 160.f) << "half the base's width in the root template";

    // 7 only has to differ from the 10 that Init sets, so that the change can be seen.
    game.Camera()->SetOrthographicSize(7.f);
    Stick()->Init();
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 10.f);

    // Without a registered mode (the start-up's step came before the scene), it changes nothing.
    InGameSystem& flow = game.game.Root()->InGameSystem();
    // This reference keeps hold of the mode while the flow's own one is reset, so it can be put
    // back at the end.
    const eng::Ref<InGameMode> mode = flow.CurInGame;
    OtterBase* player = game.Player();
    eng::gfx::Camera* camera = game.Camera();
    flow.CurInGame.Reset();
    // Switched off by hand first: an Init that went on without a mode would show by switching the
    // joystick on again.
    Stick()->GetSceneObject().SetActive(false);
    camera->SetOrthographicSize(7.f);
    Stick()->Init();
    EXPECT_FALSE(Stick()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Stick()->Player(), player) << "the binding it had stays";
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.f);
    // Registered again so that the fixture is not torn down without its mode.
    flow.CurInGame = mode;
}

TEST_F(JoystickFixture, ADragMovesTheOtterAtFullSpeedInTheKnobsDirectionAtEachFixedStep) {
    // Distance for one fixed step at full speed. With a step of 0.02 s, for example, it would be 5
    // * 0.02 = 0.1.
    const float perStep = game.Player()->PlayerSpeed * eng::Time::FixedDeltaTime();
    ASSERT_FLOAT_EQ(game.Player()->PlayerSpeed, 5.f) << "Define's default_player_speed";
    struct Case {
        const char* what;
        Vec2 drag;       // from the point where the finger landed, screen px
        Vec2 direction;  // of the otter's motion
    };
    // The directions are the drags scaled to length 1: {40, 30} has length 50 and gives {0.8,
    // 0.6}, {-300, -400} has length 500 and gives {-0.6, -0.8}. The speed expected is the same for
    // each, however far the knob is pushed.
    const Case cases[] = {
        {"far to the right, past the rim", {400.f, 0.f}, {1.f, 0.f}},
        {"a little up and right, inside the rim", {40.f, 30.f}, {0.8f, 0.6f}},
        {"far down and left", {-300.f, -400.f}, {-0.6f, -0.8f}},
        {"straight up", {0.f, 90.f}, {0.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sign of the x scale is the facing. It carries over between cases: the vertical drag
        // comes after the one to the left, so the otter should still face left.
        const float facingBefore = game.Player()->GetTransform().LocalScale().x;
        Hold(kStickPoint, kStickPoint + c.drag);
        EXPECT_TRUE(BaseShown());
        EXPECT_NEAR((BaseAt() - kStickPoint).Length(), 0.f, kNear) << "the base sits where the finger landed";
        // With the radius of 160, drags of 400 and 500 px are cut to 160, while those of 50 and 90
        // px stay as they are.
        const float pushed = std::min(c.drag.Length(), Radius());
        EXPECT_NEAR(KnobOffset().Length(), pushed, 1e-3f) << "the knob stays within the rim";
        const Vec3 step = StepOver(10);
        EXPECT_NEAR(step.x, c.direction.x * perStep, kNear);
        EXPECT_NEAR(step.y, c.direction.y * perStep, kNear);
        EXPECT_EQ(game.Player()->CurState, State::Move);
        const float facing = game.Player()->GetTransform().LocalScale().x;
        if (c.direction.x != 0.f)
            EXPECT_EQ(facing > 0.f, c.direction.x > 0.f) << "faces the motion";
        else
            EXPECT_EQ(facing, facingBefore) << "a vertical motion keeps the facing";

        // The finger is lifted within the loop so that the next case can put finger 0 down afresh.
        Fingers().End(0);
        game.H().RunFrames(1);
        EXPECT_FALSE(BaseShown());
        EXPECT_NEAR(KnobOffset().Length(), 0.f, kNear) << "the knob is back at the centre";
        EXPECT_EQ(game.Player()->CurState, State::Idle);
        const Vec3 still = StepOver(5);
        EXPECT_EQ(still.Length(), 0.f) << "a lifted finger moves nothing";
    }
}

TEST_F(JoystickFixture, TheOtterStandsWhileTheKnobIsExactlyAtTheCentre) {
    Hold(kStickPoint, kStickPoint + Vec2{0.f, 100.f});
    ASSERT_GT(StepOver(3).y, 0.f);
    // Back to the very point where the finger landed, which makes the offset zero while the touch
    // goes on.
    Fingers().MoveTo(0, kStickPoint);
    game.H().RunFrames(1);
    // Shows that the otter stands because the direction is zero and not because the touch has
    // ended.
    EXPECT_TRUE(Stick()->IsTouch());
    EXPECT_EQ(StepOver(10).Length(), 0.f);
    Fingers().End(0);
    game.H().RunFrames(1);
}

TEST_F(JoystickFixture, WhileLockedATouchShowsNothingAndNothingMoves) {
    // Locked before the finger lands, so the press itself is refused; the next test locks during a
    // drag.
    Stick()->IsLock = true;
    const Vec3 start = game.PlayerAt();
    Hold(kStickPoint, kStickPoint + Vec2{300.f, 0.f});
    EXPECT_FALSE(BaseShown());
    game.H().RunFrames(10);
    EXPECT_EQ(game.PlayerAt(), start);
    Fingers().End(0);
    game.H().RunFrames(1);

    // Unlocked, the same drag moves the otter.
    Stick()->IsLock = false;
    // A fresh press, because the one made under the lock was lifted.
    Hold(kStickPoint, kStickPoint + Vec2{300.f, 0.f});
    EXPECT_GT(StepOver(5).x, 0.f);
    Fingers().End(0);
    game.H().RunFrames(1);
}

TEST_F(JoystickFixture, ADragBegunBeforeTheLockMovesTheKnobButNotThePlayer) {
    Hold(kStickPoint, kStickPoint + Vec2{300.f, 0.f});
    ASSERT_GT(StepOver(3).x, 0.f);

    Stick()->IsLock = true;
    Fingers().MoveTo(0, kStickPoint + Vec2{0.f, 300.f});
    game.H().RunFrames(1);
    // The drag now points straight up, so the knob should be at {0, 160}: the lock holds back the
    // player, not the knob.
    EXPECT_NEAR(KnobOffset().x, 0.f, kNear);
    EXPECT_NEAR(KnobOffset().y, Radius(), 1e-3f) << "the knob follows the finger";
    EXPECT_EQ(StepOver(10).Length(), 0.f);

    // The lock lifted during the drag: the player goes the knob's way again.
    Stick()->IsLock = false;
    // No finger event comes between the unlocking and this run, so the otter must take up the
    // direction the knob was given under the lock.
    const Vec3 step = StepOver(5);
    EXPECT_NEAR(step.x, 0.f, kNear);
    EXPECT_GT(step.y, 0.f);
    Fingers().End(0);
    game.H().RunFrames(1);
}

TEST_F(JoystickFixture, WithASecondFingerDownTheKnobStaysAndThePlayerKeepsGoingUntilTheFirstLifts) {
    Hold(kStickPoint, kStickPoint + Vec2{300.f, 0.f});
    const Vec3 right = StepOver(3);
    ASSERT_GT(right.x, 0.f);

    Fingers().Begin(1, kWorldPoint);
    game.H().RunFrames(1);
    // Read after the second finger is down and before the first one moves, so that any later
    // change would come from that move.
    const Vec2 knob = KnobOffset();
    Fingers().MoveTo(0, kStickPoint + Vec2{0.f, 300.f});
    game.H().RunFrames(1);
    EXPECT_EQ(KnobOffset(), knob) << "two fingers on the screen: the drag is not read";
    const Vec3 still = StepOver(10);
    // The first finger now points up, yet the otter goes on to the right, since the new position
    // was not taken over.
    EXPECT_NEAR(still.x, right.x, kNear) << "the last direction goes on";
    EXPECT_NEAR(still.y, 0.f, kNear);

    // The second finger is still down here: lifting the one that began the drag is enough to end
    // it.
    Fingers().End(0);
    game.H().RunFrames(1);
    EXPECT_FALSE(BaseShown());
    EXPECT_EQ(StepOver(10).Length(), 0.f) << "the first finger lifted: the otter stops";
    Fingers().End(1);
    game.H().RunFrames(1);
}

// The left mouse button is a touch of its own: the joystick works with a mouse as with a finger.
TEST_F(JoystickFixture, TheMouseSteersLikeAFinger) {
    eng::input::InputSystem& input = game.H().Input();
    // Hands SDL events straight to the input module in place of the finger driver. `buttons` is
    // read only for motion events, where it tells that the button is still held during the drag.
    auto mouse = [&](Uint32 type, Vec2 screen, Uint32 buttons) {
        SDL_Event e{};
        e.type = type;
        // No window: window pixels are screen pixels with y down.
        const int x = static_cast<int>(screen.x);
        // Screen points count y from the bottom and SDL from the top, so with a height of 1920 a
        // point at y 300 becomes 1620.
        const int y = 1920 - static_cast<int>(screen.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = buttons;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.HandleEvent(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, kStickPoint, SDL_BUTTON_LMASK);
    game.H().RunFrames(1);
    EXPECT_TRUE(BaseShown());
    mouse(SDL_MOUSEMOTION, kStickPoint + Vec2{-250.f, 0.f}, SDL_BUTTON_LMASK);
    game.H().RunFrames(1);
    const Vec3 step = StepOver(5);
    EXPECT_LT(step.x, 0.f);
    EXPECT_NEAR(step.y, 0.f, kNear);
    EXPECT_LT(game.Player()->GetTransform().LocalScale().x, 0.f) << "faces left";

    // Released at the dragged position, so the stop comes from the button and not from a return to
    // the centre.
    mouse(SDL_MOUSEBUTTONUP, kStickPoint + Vec2{-250.f, 0.f}, 0);
    game.H().RunFrames(1);
    EXPECT_FALSE(BaseShown());
    EXPECT_EQ(StepOver(5).Length(), 0.f);
}

}  // namespace
