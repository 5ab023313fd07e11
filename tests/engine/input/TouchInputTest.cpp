// Touches through the input module: phases per frame, taps shorter than a frame, the fixed-step latch
// (no Began or Ended lost or doubled, whatever the number of fixed steps in a frame), wheel, ids, and
// cancellation when focus goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/Harness.h"
#include "support/InputDriver.h"

namespace {

using eng::Vec2;
using eng::input::Input;
using eng::input::Touch;
using eng::input::TouchPhase;

const char* Name(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    return "?";
}

// "id:Phase" of every touch, as one string ("" when none).
std::string Describe() {
    std::string out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ":" + Name(t.phase);
    }
    return out;
}

// Writes what each fixed step sees.
class FixedStepProbe : public eng::Component {
  public:
    std::vector<std::string>* seen = nullptr;
    std::vector<Vec2>* deltas = nullptr;
    std::vector<float>* wheel = nullptr;

  protected:
    void FixedUpdate() override {
        seen->push_back(Describe());
        deltas->push_back(Input::TouchCount() ? Input::GetTouch(0).deltaPosition : Vec2{});
        wheel->push_back(Input::MouseWheel().y);
    }
};

class TouchInputTest : public testing::Test {
  protected:
    void AddProbe() {
        auto* probe = eng::SceneObject::Create("probe")->AddComponent<FixedStepProbe>();
        probe->seen = &fixedSeen;
        probe->deltas = &fixedDeltas;
        probe->wheel = &fixedWheel;
        h.RunFrame(0.0);  // Start, before any touch
    }
    int CountSeen(const char* phase) const {
        int n = 0;
        for (const std::string& s : fixedSeen) n += s.find(phase) != std::string::npos;
        return n;
    }

    testing_support::Harness h;
    testing_support::InputDriver& driver = h.Fingers();
    std::vector<std::string> fixedSeen;
    std::vector<Vec2> fixedDeltas;
    std::vector<float> fixedWheel;
};

TEST_F(TouchInputTest, PhasesAdvanceOncePerFrame) {
    driver.Begin(0, {100, 200});
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "0:Began");
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "0:Stationary");
    driver.MoveTo(0, {110, 190});
    driver.MoveTo(0, {130, 180});
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "0:Moved");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, -20}));  // the whole frame's movement
    driver.End(0);
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "0:Ended");
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{130, 180}));
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "");
}

TEST_F(TouchInputTest, ATapBetweenTwoFramesIsStillSeenWholeAndARetapWaits) {
    driver.Begin(0, {50, 50});
    driver.End(0);
    driver.Begin(0, {60, 60});  // down again before the first tap was even reported
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        h.RunFrames(1);
        frames.push_back(Describe());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"0:Began", "0:Ended", "0:Began", "0:Stationary"}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{60, 60}));
}

TEST_F(TouchInputTest, EveryFixedStepPatternSeesEachBeganAndEndedOnce) {
    struct Case {
        double frameSeconds;  // 0.005: most frames run no fixed step; 0.07: three per frame
        const char* name;
    };
    const Case cases[] = {{0.005, "fast frames"}, {0.02, "one step per frame"}, {0.07, "slow frames"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixedSeen.clear();
        AddProbe();
        driver.Begin(0, {10, 10});
        h.RunFrame(c.frameSeconds);
        driver.End(0);
        for (int i = 0; i < 12; ++i) h.RunFrame(c.frameSeconds);
        EXPECT_EQ(CountSeen("Began"), 1);
        EXPECT_EQ(CountSeen("Ended"), 1);
        // Nothing after the end.
        ASSERT_FALSE(fixedSeen.empty());
        EXPECT_EQ(fixedSeen.back(), "");
        eng::SceneObject::Find("probe")->Destroy();
        h.RunFrame(0.0);
    }
}

TEST_F(TouchInputTest, FixedStepsGetTheMovementOfFramesThatRanNoStep) {
    AddProbe();
    driver.Begin(0, {0, 0});
    h.RunFrame(0.02);  // one step: Began
    fixedSeen.clear();
    fixedDeltas.clear();
    driver.MoveTo(0, {10, 0});
    h.RunFrame(0.008);  // no step
    driver.MoveTo(0, {25, 5});
    h.RunFrame(0.008);  // no step
    h.RunFrame(0.008);  // one step (0.024 accumulated)
    h.RunFrame(0.02);   // one step, nothing new
    ASSERT_EQ(fixedSeen, (std::vector<std::string>{"0:Moved", "0:Stationary"}));
    EXPECT_EQ(fixedDeltas[0], (Vec2{25, 5}));
    EXPECT_EQ(fixedDeltas[1], (Vec2{0, 0}));
}

TEST_F(TouchInputTest, WheelCountsPerFrameAndOncePerFixedStep) {
    AddProbe();
    fixedWheel.clear();
    driver.Wheel(1);
    driver.Wheel(2);
    h.RunFrame(0.005);  // no fixed step
    EXPECT_FLOAT_EQ(Input::MouseWheel().y, 3);
    h.RunFrame(0.005);
    EXPECT_FLOAT_EQ(Input::MouseWheel().y, 0);
    h.RunFrame(0.06);  // three steps (0.07 accumulated): the first gets the wheel
    EXPECT_EQ(fixedWheel, (std::vector<float>{3, 0, 0}));
}

TEST_F(TouchInputTest, FingerIdsAreTheSmallestFreeAndPinchMeasuresTwoFingers) {
    driver.Begin(7, {100, 100});
    driver.Begin(8, {300, 100});
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "0:Began 1:Began");
    driver.MoveTo(7, {50, 100});
    driver.MoveTo(8, {350, 100});
    h.RunFrames(1);
    auto pinch = Input::GetPinch();
    ASSERT_TRUE(pinch.has_value());
    EXPECT_FLOAT_EQ(pinch->previousDistance, 200);
    EXPECT_FLOAT_EQ(pinch->distance, 300);
    EXPECT_EQ(pinch->center, (Vec2{200, 100}));

    driver.End(7);
    h.RunFrames(1);
    EXPECT_FALSE(Input::GetPinch().has_value());  // one of them is ending
    h.RunFrames(1);
    driver.Begin(9, {10, 10});
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "1:Stationary 0:Began");
}

TEST_F(TouchInputTest, LosingFocusCancelsEveryTouch) {
    driver.Begin(0, {1, 1});
    driver.Begin(1, {2, 2});
    h.RunFrames(2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    h.Input().HandleEvent(e);
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "0:Cancelled 1:Cancelled");
    driver.MoveTo(0, {5, 5});  // the finger is no longer tracked
    h.RunFrames(1);
    EXPECT_EQ(Describe(), "");
}

}  // namespace
