// The hold-to-repeat button: a tap fires on release; a hold fires once more than 0.5 s has been counted,
// ten times 0.5 s apart, then every 0.03 s, and its release fires nothing more; a button that cannot be
// pressed (its own flag, or a closing screen's input block) stops a hold and ignores the release.
//
// Frames are 1/64 s, so the counted time is exact: a repeat needs 33 frames (33/64 s, the first count
// above 0.5 s), a fast one 2 frames (2/64 s above 0.03 s). Frame 0 is the one whose input holds the press.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/UI/Component/ButtonPressed.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISpace.h"
#include "support/Harness.h"
#include "support/InputDriver.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;
constexpr eng::Vec2 kAt{540.f, 960.f};  // the button's centre
constexpr int kFinger = 0;

class ButtonPressedTest : public testing::Test {
  protected:
    ButtonPressedTest() : h(testing_support::Harness::Options{1, kFrame, true}) {
        eng::ui::RegisterUIComponents();
        eng::ui::SetViewSizeOverride({1080.f, 1920.f});
        h.Input();
        h.RunFrames(1);
        canvas = eng::SceneObject::Create("Canvas");
        canvas->AddComponent<eng::ui::Canvas>();
        group = canvas->AddComponent<eng::ui::CanvasGroup>();
        eng::SceneObject* object = eng::SceneObject::Create("Button", canvas);
        auto* rect = object->AddComponent<eng::ui::RectTransform>();
        rect->SetAnchors({{0, 0}, {0, 0}, {0.5f, 0.5f}, kAt, {240.f, 150.f}});
        object->AddComponent<eng::ui::Image>();
        button = object->AddComponent<ButtonPressed>();
        button->OnPressed = [this] { fired.push_back(frame); };
    }
    ~ButtonPressedTest() override { eng::ui::SetViewSizeOverride({}); }

    void RunFrame() {
        ++frame;
        h.RunFrame(kFrame);
    }
    // Finger down (its frame is frame 0), held until the finger lifts at frame `releaseFrame`.
    void Hold(int releaseFrame) {
        h.Fingers().Begin(kFinger, kAt);
        frame = 0;
        h.RunFrame(kFrame);
        while (frame < releaseFrame - 1) RunFrame();
        h.Fingers().End(kFinger);
        RunFrame();
    }

    testing_support::Harness h;
    eng::SceneObject* canvas = nullptr;
    eng::ui::CanvasGroup* group = nullptr;
    ButtonPressed* button = nullptr;
    int frame = 0;
    std::vector<int> fired;  // the frame of each press
};

TEST_F(ButtonPressedTest, ATapFiresOnReleaseAndAHoldRepeatsSlowlyThenFast) {
    struct Case {
        int releaseFrame;
        size_t presses;
    };
    const Case cases[] = {
        {26, 1},    // 0.4 s: no repeat yet, so the release fires
        {33, 1},    // released as the first repeat falls due: the release comes first
        {40, 1},    // one repeat at frame 33, the release adds none
        {200, 6},   // repeats at frames 33, 66, ... 198
        {384, 36},  // 6 s: 10 slow repeats (the 10th at frame 330), then fast ones at 332, 334, ... 382
    };
    for (const Case& c : cases) {
        fired.clear();
        Hold(c.releaseFrame);
        ASSERT_EQ(fired.size(), c.presses) << "released at frame " << c.releaseFrame;
        if (c.presses == 1 && fired[0] == c.releaseFrame) continue;  // the tap
        EXPECT_EQ(fired[0], 33) << "the first repeat once more than 0.5 s is counted";
        for (size_t i = 1; i < fired.size(); ++i)
            EXPECT_EQ(fired[i] - fired[i - 1], i < 10 ? 33 : 2) << "gap before press " << i;
        EXPECT_LT(fired.back(), c.releaseFrame) << "the release after a repeat fires nothing";
        RunFrame();
        EXPECT_FALSE(button->pressed);
        EXPECT_EQ(button->pressedCnt, 0);
    }
}

// A button that turns non-interactable during a hold (the money ran short) stops repeating at the next
// frame and its release fires nothing; a screen's input block (a closing popup's) does the same.
TEST_F(ButtonPressedTest, ANonInteractableButtonStopsTheHoldAndIgnoresTheRelease) {
    h.Fingers().Begin(kFinger, kAt);
    frame = 0;
    h.RunFrame(kFrame);
    while (frame < 40) RunFrame();
    ASSERT_EQ(fired, std::vector<int>{33});
    button->SetInteractable(false);
    RunFrame();
    EXPECT_FALSE(button->pressed);
    while (frame < 100) RunFrame();
    h.Fingers().End(kFinger);
    RunFrame();
    EXPECT_EQ(fired, std::vector<int>{33}) << "no repeat after it turned off, nothing on release";

    button->SetInteractable(true);
    Hold(5);
    EXPECT_EQ(fired.size(), 2u) << "interactable again: a tap fires";

    group->SetInteractable(false);  // the screen's hide has started
    fired.clear();
    Hold(5);
    Hold(60);
    EXPECT_TRUE(fired.empty()) << "neither a tap nor a hold gets through the screen's block";
    group->SetInteractable(true);
    Hold(5);
    EXPECT_EQ(fired.size(), 1u);
}

// Its animator shows the state of the flag and the tap: "Pressed" on a tap (then back to "Normal"),
// "Disabled" while it cannot be pressed, "Normal" again when it can.
TEST_F(ButtonPressedTest, TheAnimatorFollowsTapsAndTheInteractableFlag) {
    auto controller = eng::Assets::LoadNow<eng::anim::AnimatorController>("UI/Anim/ButtonPressed");
    ASSERT_NE(controller, nullptr);
    eng::SceneObject* object = eng::SceneObject::Create("Animated", canvas);
    object->AddComponent<eng::ui::RectTransform>()->SetAnchors(
        {{0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 400}, {200, 100}});
    object->AddComponent<eng::ui::Image>();
    auto* animator = object->AddComponent<eng::anim::Animator>();
    animator->SetController(controller);
    auto* animated = object->AddComponent<ButtonPressed>();
    animated->SetInteractable(false);
    for (int i = 0; i < 3; ++i) RunFrame();
    EXPECT_EQ(animator->CurrentState(), "Disabled");
    animated->SetInteractable(true);
    RunFrame();
    EXPECT_EQ(animator->CurrentState(), "Normal");

    h.Tap({540, 400});
    EXPECT_EQ(animator->CurrentState(), "Pressed");
    for (int i = 0; i < 20; ++i) RunFrame();
    EXPECT_EQ(animator->CurrentState(), "Normal") << "the squash ends where it started";
}

}  // namespace
