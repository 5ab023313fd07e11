// The camera controller of the real game scene: its start, following the player, pinch and wheel zoom,
// the touch flag (UI, tutorials, cancelled touches), focusing on an object, and touch phases reaching
// the fixed step exactly once whatever the frames' lengths.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Shell/CameraInputKit.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using camera_test::Booted;
using camera_test::kStickPoint;
using camera_test::kWorldPoint;
using eng::Vec2;
using eng::Vec3;

// Finger pairs are laid out across the world area, centred on its middle.
constexpr float kPinchY = 1500.f;

// Puts fingers 0 and 1 down `from` px apart, moves them to `to` px apart in one frame and lifts them one
// after the other.
// `hold` runs between the move and the lift (the fingers are still down).
template <class Hold>
void Pinch(Booted& game, float from, float to, Hold hold) {
    // Side -1 or 1 puts a finger half the distance left or right of x 540: a distance of 400 gives
    // x 340 and x 740.
    auto at = [](float distance, float side) { return Vec2{540.f + side * distance * 0.5f, kPinchY}; };
    game.Fingers().Begin(0, at(from, -1.f));
    game.Fingers().Begin(1, at(from, 1.f));
    // The landing gets frames of its own, so that the zoom is measured from the `from` distance
    // and not from wherever the fingers move next.
    game.H().RunFrames(2);
    game.Fingers().MoveTo(0, at(to, -1.f));
    game.Fingers().MoveTo(1, at(to, 1.f));
    game.H().RunFrames(3);  // at least one fixed step
    hold();
    // Lifting the fingers in separate frames makes the second one a lone finger's end, which
    // clears the touch flag. Lifted together they would leave it set for whatever the test does
    // next.
    game.Fingers().End(1);
    game.H().RunFrames(2);
    game.Fingers().End(0);
    game.H().RunFrames(2);
}
void Pinch(Booted& game, float from, float to) {
    Pinch(game, from, to, [] {});
}

// Settles the camera on the player (after a teleport or at the start).
void Settle(Booted& game) {
    // Following is smoothed, so the camera needs time to arrive. Tests that compare positions with
    // the player's call this first, or they would start in the middle of a glide.
    game.H().RunSeconds(2.0);
}

TEST(PanAndZoomStart, AFreshStageShowsSize10ThenSize12OneSecondAfterTheControllerStarted) {
    shell_test::Game game;
    game.H().Input();  // the executable's input module, there before the game starts
    game.StartBoot();
    // Timed from the controller's arrival (it starts in that frame or the next); the stage comes a few
    // loading frames later.
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() && game.Tycoon()->IngameCamera(); }, 240));
    const double startedAt = eng::Time::TimeSinceStart();
    PanAndZoom* pan = game.Tycoon()->IngameCamera();
    eng::gfx::Camera* camera = game.Tycoon()->MainCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(game.RunUntilStage(50));
    // The stage has to arrive well before the one-second mark, otherwise the size of 10 could no
    // longer be observed before it changes.
    ASSERT_LT(eng::Time::TimeSinceStart(), startedAt + 0.5) << "the stage came with the scene";
    ASSERT_EQ(camera, eng::gfx::Camera::Main());
    EXPECT_EQ(pan->Target.Get(), &game.Tycoon()->GetPlayer()->GetSceneObject());
    EXPECT_EQ(pan->PlayerTarget.Get(), pan->Target.Get());
    EXPECT_FALSE(pan->IsFocusing);
    EXPECT_TRUE(pan->canUseMouse) << "a desktop with a mouse zooms by the wheel";
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.f) << "the joystick's binding";
    // The two checks bracket the change: size 10 still holds at about 0.9 s after the start, and
    // 0.2 s later, at about 1.1 s, it is 12.
    game.H().RunUntil([&] { return eng::Time::TimeSinceStart() >= startedAt + 0.9; });
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.f);
    game.H().RunSeconds(0.2);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.f);
}

TEST(PanAndZoomStart, OnAPhoneFingersZoom) {
    for (eng::PlatformKind phone : {eng::PlatformKind::Android, eng::PlatformKind::IOS}) {
        Booted game(phone);
        ASSERT_TRUE(game.booted);
        EXPECT_FALSE(game.Pan()->canUseMouse);
    }
}

TEST(PanAndZoomFollow, GlidesAfterThePlayerWithoutOvershootAndKeepsZAtMinus10) {
    Booted game;
    ASSERT_TRUE(game.booted);
    Settle(game);
    const Vec3 start = game.CameraAt();
    EXPECT_NEAR(start.x, game.PlayerAt().x, 1e-3f);
    EXPECT_NEAR(start.y, game.PlayerAt().y, 1e-3f);
    EXPECT_FLOAT_EQ(start.z, -10.f);

    // The camera stands at z -10, so the added 10 puts the player at z 0. In the plane the player
    // is now 6 to the right and 4 up, which is the way the camera has to glide.
    game.Player()->GetTransform().SetPosition(start + Vec3{6.f, 4.f, 10.f});
    float lastX = start.x;
    for (int frame = 0; frame < 60; ++frame) {
        game.H().RunFrames(1);
        const Vec3 at = game.CameraAt();
        // Checked in each frame, because a camera that swings past the player and comes back would
        // still pass the check of the final position.
        EXPECT_GE(at.x, lastX) << "frame " << frame;
        EXPECT_LE(at.x, start.x + 6.f + 1e-4f) << "no overshoot, frame " << frame;
        EXPECT_FLOAT_EQ(at.z, -10.f);
        // Six frames have run by now. A camera that jumped to the player would already be at the
        // full 6 units, while a smoothed one is still more than 0.5 short.
        if (frame == 5) {
            EXPECT_LT(at.x, start.x + 6.f - 0.5f) << "smoothed, not snapped";
        }
        lastX = at.x;
    }
    EXPECT_NEAR(game.CameraAt().x, start.x + 6.f, 1e-2f) << "a second later it has arrived";
    EXPECT_NEAR(game.CameraAt().y, start.y + 4.f, 1e-2f);
}

// Size before, finger distance before and after, size after.
TEST(PanAndZoomZoom, PinchZoomTable) {
    // The size asked for is the old size times `from` / `to`: 12 * 200 / 400 = 6. The two limits
    // act differently. A result below 5 is raised to 5, as with 6 * 200 / 400 = 3, but a result of
    // 14.5 or more is dropped and the old size stays, as with 10 * 290 / 200 = 14.5. 10 * 300 /
    // 210 is about 14.29 and is still accepted.
    Booted game(eng::PlatformKind::Android);
    ASSERT_TRUE(game.booted);
    struct Case {
        float size, from, to, expected;
        const char* what;
    };
    const Case cases[] = {
        {12.f, 400.f, 200.f, 12.f, "halving the distance asks for 24: refused"},
        {12.f, 200.f, 400.f, 6.f, "doubling halves the size"},
        {6.f, 200.f, 400.f, 5.f, "asking for 3 gives the closest, 5"},
        {5.f, 200.f, 400.f, 5.f, "at the closest already"},
        {10.f, 290.f, 200.f, 10.f, "exactly 14.5 is refused"},
        {10.f, 300.f, 210.f, 10.f * 300.f / 210.f, "just under 14.5 is taken"},
        {8.f, 300.f, 300.f, 8.f, "fingers that only land do not zoom"},
    };
    for (const Case& c : cases) {
        // Each row sets its own starting size, so no row depends on the result of the one before.
        game.Camera()->SetOrthographicSize(c.size);
        const Vec3 centre = game.CameraAt();
        Pinch(game, c.from, c.to);
        EXPECT_NEAR(game.Camera()->OrthographicSize(), c.expected, 1e-4f) << c.what;
        EXPECT_NEAR(Vec3::Distance(game.CameraAt(), centre), 0.f, 1e-4f) << "about the centre: " << c.what;
    }
}

TEST(PanAndZoomZoom, WheelZoomTable) {
    Booted game;
    ASSERT_TRUE(game.booted);
    // The expected sizes below hold for this speed only: a step up divides the size by 2 and a
    // step down multiplies it by 2.
    ASSERT_FLOAT_EQ(game.Pan()->mouseScrollSpeed, 2.f);
    struct Case {
        float size, wheel, expected;
        const char* what;
    };
    // The limits are those of the pinch: 8 / 2 = 4 is raised to 5, while 10 * 2 = 20 is refused
    // and leaves 10.
    const Case cases[] = {
        {10.f, 1.f, 5.f, "one step up zooms in by the scroll speed"},
        {10.f, -1.f, 10.f, "one step down asks for 20: refused"},
        {6.f, -1.f, 12.f, "one step down from 6"},
        {7.f, -1.f, 14.f, "14 is under the limit"},
        {8.f, 1.f, 5.f, "4 is below the closest"},
    };
    for (const Case& c : cases) {
        game.Camera()->SetOrthographicSize(c.size);
        game.Fingers().Wheel(c.wheel);
        // Several frames, so that at least one fixed step runs and takes up the wheel movement.
        game.H().RunFrames(3);
        EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), c.expected) << c.what;
    }
    // Fingers do not zoom where the wheel does.
    game.Camera()->SetOrthographicSize(12.f);
    // On a phone this pinch would halve 12 to 6, so an unchanged 12 shows that the fingers were
    // ignored.
    Pinch(game, 200.f, 400.f);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 12.f);
}

TEST(PanAndZoomZoom, ARunningTutorialBlocksZoomButNotTheTouchFlag) {
    Booted game(eng::PlatformKind::Android);
    ASSERT_TRUE(game.booted);
    TutorialSystem& tutorials = game.game.Root()->TutorialSystem();
    // A tutorial map that has arrived.
    eng::SceneObject* map = eng::SceneObject::Create("TutorialMap");
    // The map and the key together make the system report a running tutorial. Both are cleared
    // further down, so that the same pinch can be repeated without one.
    tutorials.Active_ScenarioMap.emplace_back(map);
    tutorials.ActiveTutorialKey = "1";
    ASSERT_TRUE(tutorials.IsActive());

    // The flag is read inside the hold, while both fingers are down, because it is cleared again
    // by the time Pinch returns.
    Pinch(game, 200.f, 400.f, [&] { EXPECT_TRUE(game.Pan()->isTouching()); });
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 12.f);
    EXPECT_FALSE(game.Pan()->isTouching()) << "the fingers lifted";

    tutorials.Active_ScenarioMap.clear();
    tutorials.ActiveTutorialKey.clear();
    // The control run: the same pinch now zooms from 12 to 6, so it was the tutorial that held the
    // size before.
    Pinch(game, 200.f, 400.f);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 6.f);
}

class TouchFlag : public testing::Test {
  protected:
    // The game is a member and boots while the fixture is constructed. A failed boot ends the test
    // here, before its body uses the controller.
    void SetUp() override { ASSERT_TRUE(game.booted); }

    // Finger 0 down at `screen`; whether the flag was set while it was down; lifted.
    bool TouchingWhileDownAt(Vec2 screen) {
        game.Fingers().Begin(0, screen);
        game.H().RunFrames(3);
        const bool touching = game.Pan()->isTouching();
        game.Fingers().End(0);
        game.H().RunFrames(3);
        EXPECT_FALSE(game.Pan()->isTouching()) << "lifting a lone finger clears it";
        return touching;
    }

    // A button on the HUD, above the joystick's area.
    eng::ui::Button* AddHudButton() {
        eng::SceneObject* hud = game.game.Root()->HUDUITrans.Get();
        eng::SceneObject* object = eng::SceneObject::Create("HudButton", hud);
        auto* rect = object->AddComponent<eng::ui::RectTransform>();
        // Both anchors are the same point, so the size delta is the button's full size, 300 by
        // 150, around a point at 80 % of the HUD's height.
        rect->SetAnchorMin({0.5f, 0.8f});
        rect->SetAnchorMax({0.5f, 0.8f});
        rect->SetSizeDelta({300.f, 150.f});
        object->AddComponent<eng::ui::Image>();
        return object->AddComponent<eng::ui::Button>();
    }

    Booted game{eng::PlatformKind::Android};
};

TEST_F(TouchFlag, IsSetByAFingerOnTheWorldOnly) {
    EXPECT_TRUE(TouchingWhileDownAt(kWorldPoint));
    EXPECT_FALSE(TouchingWhileDownAt(kStickPoint)) << "the joystick's area is UI";

    eng::ui::Button* button = AddHudButton();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    game.H().RunFrames(1);
    const Vec2 onButton = testing_support::Harness::ScreenCentre(button->GetSceneObject());
    EXPECT_FALSE(TouchingWhileDownAt(onButton));
    EXPECT_EQ(clicks, 1) << "the finger did land on the button";

    // The same two points that counted as UI above now have to set the flag, so only this switch
    // makes the difference.
    game.Pan()->ignoreUI = true;
    EXPECT_TRUE(TouchingWhileDownAt(onButton)) << "ignoreUI: a touch over the UI counts";
    EXPECT_TRUE(TouchingWhileDownAt(kStickPoint));
}

TEST_F(TouchFlag, ACancelledTouchLeavesItSetUntilTheNextLoneFingerLifts) {
    game.Fingers().Begin(0, kWorldPoint);
    game.H().RunFrames(3);
    ASSERT_TRUE(game.Pan()->isTouching());
    // A cancelled touch is not a lift: nothing clears the flag, although no finger is down any
    // more.
    game.Fingers().Cancel(0);
    game.H().RunFrames(3);
    EXPECT_TRUE(game.Pan()->isTouching());

    // A touch over the UI does not set it, but its end clears it.
    game.Fingers().Begin(0, kStickPoint);
    game.H().RunFrames(3);
    EXPECT_TRUE(game.Pan()->isTouching());
    game.Fingers().End(0);
    game.H().RunFrames(3);
    EXPECT_FALSE(game.Pan()->isTouching());
}

// The flag is cleared by the end of a touch that is the only one at that moment, not by the finger
// count reaching zero. That is why the order of the lifts matters in both halves of this test.
TEST_F(TouchFlag, APinchSetsItAndOnlyALoneFingerLiftingClearsIt) {
    game.Fingers().Begin(0, kWorldPoint);
    game.Fingers().Begin(1, kWorldPoint + Vec2{200.f, 0.f});
    game.H().RunFrames(3);
    EXPECT_TRUE(game.Pan()->isTouching());
    game.Fingers().End(1);
    game.H().RunFrames(3);
    EXPECT_TRUE(game.Pan()->isTouching()) << "one finger is still down";
    game.Fingers().End(0);
    game.H().RunFrames(3);
    EXPECT_FALSE(game.Pan()->isTouching());

    // Two fingers lifted together never make a lone finger's end.
    game.Fingers().Begin(0, kWorldPoint);
    game.Fingers().Begin(1, kWorldPoint + Vec2{200.f, 0.f});
    game.H().RunFrames(3);
    game.Fingers().End(0);
    game.Fingers().End(1);
    game.H().RunFrames(3);
    EXPECT_TRUE(game.Pan()->isTouching());
}

TEST(PanAndZoomFocus, StopsFollowingAndTouchesUntilFocusOffThenGlidesBack) {
    Booted game;
    ASSERT_TRUE(game.booted);
    Settle(game);
    eng::SceneObject* spot = eng::SceneObject::Create("UnlockSpot");
    const Vec3 player = game.PlayerAt();
    // The spot has a depth of its own, 3 away from the player's, to show that focusing moves the
    // camera in x and y only and leaves its z at -10.
    spot->GetTransform().SetPosition(player + Vec3{8.f, 6.f, 3.f});

    game.Pan()->FoucsPosition(spot->GetTransform());
    EXPECT_TRUE(game.Pan()->IsFocusing);
    // The two waits add up to 1.1 s. After 0.5 s the camera must be more than 4 of the 8 units
    // along but not there yet, and after the second wait it must have arrived.
    game.H().RunSeconds(0.5);
    const Vec3 halfway = game.CameraAt();
    EXPECT_GT(halfway.x, player.x + 4.f) << "the default easing is past half-way at half the time";
    EXPECT_LT(halfway.x, player.x + 8.f);
    game.H().RunSeconds(0.6);
    const Vec3 focused = player + Vec3{8.f, 6.f, 0.f};
    EXPECT_NEAR(game.CameraAt().x, focused.x, 1e-4f);
    EXPECT_NEAR(game.CameraAt().y, focused.y, 1e-4f);
    EXPECT_FLOAT_EQ(game.CameraAt().z, -10.f);

    // The player walks away and the wheel turns: the camera stays.
    game.Player()->GetTransform().SetPosition(player + Vec3{-3.f, 0.f, 0.f});
    // Outside a focus this step would halve 12 to 6, and the player's move would draw the camera
    // to the left. Neither may happen until FocusOff.
    game.Fingers().Wheel(1.f);
    game.H().RunSeconds(0.5);
    EXPECT_NEAR(game.CameraAt().x, focused.x, 1e-4f);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 12.f);

    // The state switches back at once, with the player as the target again, while the camera
    // covers the way in the following frames.
    game.Pan()->FocusOff();
    EXPECT_FALSE(game.Pan()->IsFocusing);
    EXPECT_EQ(game.Pan()->Target.Get(), game.Pan()->PlayerTarget.Get());
    // The player now stands 3 to the left of the old place and the camera 8 to the right of it, so
    // the glide back starts 11 units away.
    const float goalX = player.x - 3.f;
    float lastDistance = std::abs(game.CameraAt().x - goalX);
    for (int frame = 0; frame < 90; ++frame) {
        game.H().RunFrames(1);
        const float distance = std::abs(game.CameraAt().x - goalX);
        // The distance may never grow, which rules out both an overshoot and a stray move away
        // from the player. The small tolerance is for float rounding.
        EXPECT_LE(distance, lastDistance + 1e-5f) << "frame " << frame;
        if (frame == 3) {
            EXPECT_GT(distance, 5.f) << "a glide, not a jump";
        }
        lastDistance = distance;
    }
    EXPECT_NEAR(game.CameraAt().x, goalX, 1e-2f);
    EXPECT_NEAR(game.CameraAt().y, player.y, 1e-2f);
}

// Touches change once per frame; the fixed steps (none, one or several per frame) each see a touch's
// start and end exactly once, and movement once.
class FixedStepPhases : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted);
        // Alignment makes the number of steps in a frame predictable. In these tests a 0.02 s
        // frame holds one step and a 0.06 s frame three, and shorter frames add up until a step is
        // due.
        game.AlignToFixedStep();
    }
    Booted game{eng::PlatformKind::Android};
};

// Landing and lift both happen before any step runs, and they have to reach two different steps.
// Handed to one step together, the flag would be set and cleared at once and the tap would never
// show.
TEST_F(FixedStepPhases, ATapShorterThanAFixedStepIsStillSeen) {
    game.Fingers().Begin(0, kWorldPoint);
    game.FrameWithSteps(0.005, 0);
    game.Fingers().End(0);
    game.FrameWithSteps(0.005, 0);
    EXPECT_FALSE(game.Pan()->isTouching()) << "no fixed step yet";
    game.FrameWithSteps(0.02, 1);
    EXPECT_TRUE(game.Pan()->isTouching()) << "the first step sees the finger land";
    game.FrameWithSteps(0.02, 1);
    EXPECT_FALSE(game.Pan()->isTouching()) << "the next sees it lift";
}

// Setting or clearing the flag repeatedly looks the same as doing it once, so this test shows only
// that the phases arrive. The zoom test below can tell repeats apart, because each repeat would
// change the size.
TEST_F(FixedStepPhases, AFingerThatLandsAndLiftsInFramesOfThreeStepsIsSeenOnce) {
    game.Fingers().Begin(0, kWorldPoint);
    game.FrameWithSteps(0.06, 3);
    EXPECT_TRUE(game.Pan()->isTouching());
    game.Fingers().End(0);
    game.FrameWithSteps(0.06, 3);
    EXPECT_FALSE(game.Pan()->isTouching());
}

TEST_F(FixedStepPhases, APinchMovementZoomsOnceInAFrameOfThreeSteps) {
    game.Fingers().Begin(0, {440.f, kPinchY});
    game.Fingers().Begin(1, {640.f, kPinchY});
    game.FrameWithSteps(0.06, 3);
    // The distance grows from 200 to 400, so one zoom gives 12 * 200 / 400 = 6. A second step
    // using the same movement would ask for 3 and end at the limit of 5.
    game.Fingers().MoveTo(0, {340.f, kPinchY});
    game.Fingers().MoveTo(1, {740.f, kPinchY});
    game.FrameWithSteps(0.06, 3);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 6.f) << "12 halved once (twice would give 5)";
    // The fingers are still down but have not moved, so these three steps must leave the size
    // alone.
    game.FrameWithSteps(0.06, 3);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 6.f);
    game.Fingers().End(0);
    game.Fingers().End(1);
    game.FrameWithSteps(0.06, 3);
}

TEST_F(FixedStepPhases, PinchMovementInFramesWithoutAStepIsKeptForTheNextStep) {
    game.Fingers().Begin(0, {440.f, kPinchY});
    game.Fingers().Begin(1, {640.f, kPinchY});
    game.FrameWithSteps(0.02, 1);
    // Two frames without a step, each moving the fingers a little further apart.
    game.Fingers().MoveTo(0, {390.f, kPinchY});
    game.Fingers().MoveTo(1, {690.f, kPinchY});
    game.FrameWithSteps(0.008, 0);
    // The second move alone, from 300 to 400, would give 12 * 300 / 400 = 9. Only when the first
    // move is kept as well does the next step reach 6.
    game.Fingers().MoveTo(0, {340.f, kPinchY});
    game.Fingers().MoveTo(1, {740.f, kPinchY});
    game.FrameWithSteps(0.008, 0);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 12.f);
    game.FrameWithSteps(0.02, 1);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 6.f) << "200 px to 400 px, seen as one movement";
    game.Fingers().End(0);
    game.Fingers().End(1);
    game.FrameWithSteps(0.02, 1);
}

TEST(PanAndZoomWheel, OneWheelStepZoomsOnceWhateverTheFixedStepsOfItsFrame) {
    Booted game;
    ASSERT_TRUE(game.booted);
    game.AlignToFixedStep();
    game.Fingers().Wheel(1.f);
    game.FrameWithSteps(0.06, 3);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 6.f) << "12 halved once";
    // The step down comes in a frame without a fixed step, so it has to wait. The next step then
    // doubles 6 to 12.
    game.Fingers().Wheel(-1.f);
    game.FrameWithSteps(0.005, 0);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 6.f);
    game.FrameWithSteps(0.02, 1);
    EXPECT_FLOAT_EQ(game.Camera()->OrthographicSize(), 12.f) << "kept for the next step";
}

}  // namespace
