// Each tutorial step kind on a small map of the tests' own, run in the booted game: click waits on a world
// target, a screen target and no target (with the highlight taking every tap, so the handed-on tap is the
// only click), conversations, holding the stage with the mouse, the timed steps, the object-active step
// with the HUD's buttons, and steps whose register is missing.
#include <gtest/gtest.h>

#include "Game/Tutorial/TutorialEntityClickWait.h"
#include "Game/Tutorial/TutorialEntityConversation.h"
#include "Game/Tutorial/TutorialEntityHoldToMove.h"
#include "Game/Tutorial/TutorialEntityObjActive.h"
#include "Game/Tutorial/TutorialEntityStopToSell.h"
#include "Game/Tutorial/TutorialEntityWaitTime.h"
#include "Game/Tutorial/TutorialFixture.h"
#include "Game/Tutorial/TutorialRegister.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using eng::Vec2;
using tutorial_test::Booted;
using tutorial_test::Map;
using tutorial_test::Panel;
using tutorial_test::Step;

// A step the map has destroyed had completed.
template <class T>
bool Completed(const eng::Ref<T>& step) {
    // The null test has to come first, because Complete lives in the step and the step goes with
    // its map. A true result therefore covers two cases: the step is gone, or it is still there
    // and finished.
    return !step.Get() || step->Complete;
}

// A click wait with a dim frame (four dims and a hole that take taps) and a tip, on `target` / `id`.
std::string ClickWaitStep(const std::string& fields) {
    // `fields` is pasted straight behind the last field of the component, so it must be empty or
    // open with a comma, as in `, "paddingValue": 1.0`. The object's name is fixed because the
    // paths in the fields ("Click/Highlight", "Click/Hole", "Click/Tip") start with it. Each dim
    // is anchored to one edge of Highlight with its pivot on that edge, so the four grow outwards
    // and leave the middle open.
    return Step("Click",
                R"({"type": "TutorialEntityClickWait", "mask": true, "maskTrans": "Click/Highlight",
                    "clickobj": "Click/Hole", "textContext": "Click/Tip", "rectText": "Click/Tip",
                    "textKey": "str_tutorial_nextstage_tap", "textYAddPos": -150)" +
                    fields + "}",
                R"({"name": "Highlight", "active": false,
                    "components": [{"type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8],
                                    "sizeDelta": [0, 0]}],
                    "children": [
                      {"name": "Above", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
                        "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [8000, 4000]},
                        {"type": "Image", "color": "#00000080", "raycastTarget": true}]},
                      {"name": "Below", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                        "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [8000, 4000]},
                        {"type": "Image", "color": "#00000080", "raycastTarget": true}]},
                      {"name": "Left", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                        "anchorMax": [0, 1], "pivot": [1, 0.5], "sizeDelta": [4000, 0]},
                        {"type": "Image", "color": "#00000080", "raycastTarget": true}]},
                      {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
                        "anchorMax": [1, 1], "pivot": [0, 0.5], "sizeDelta": [4000, 0]},
                        {"type": "Image", "color": "#00000080", "raycastTarget": true}]}]},
                   {"name": "Hole", "active": false,
                    "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                                   {"type": "Image", "color": "#00000001", "raycastTarget": true}]},
                   {"name": "Tip", "components": [{"type": "RectTransform", "sizeDelta": [500, 100]},
                                                  {"type": "Text", "text": "", "fontSize": 40}]})");
}

// Put in front of a step, this gives a test 0.1 s in which the map is already active but the next
// step has not begun. That is when a target which JSON cannot name is set on the step. It also
// keeps a map of instant steps alive long enough for Start to see it.
const std::string kWaitTenthSecond = Step("Wait", R"({"type": "TutorialEntityWaitTime", "waitTime": 0.1})");

// A button on the HUD root, at 0.5 / 0.8 of the screen, counting its clicks.
eng::ui::Button* AddHudButton(Booted& game, int& clicks) {
    eng::SceneObject* hud = game.game.Root()->HUDUITrans.Get();
    eng::SceneObject* object = eng::SceneObject::Create("TestButton", hud);
    auto* rect = object->AddComponent<eng::ui::RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the button's whole size rather than an
    // addition to a stretched one. The screen target test relies on this when it expects 300 by
    // 150.
    rect->SetAnchorMin({0.5f, 0.8f});
    rect->SetAnchorMax({0.5f, 0.8f});
    rect->SetSizeDelta({300.f, 150.f});
    object->AddComponent<eng::ui::Image>();
    auto* button = object->AddComponent<eng::ui::Button>();
    // The listener keeps a reference to the caller's counter, so that variable must still exist at
    // every tap on the button.
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

TEST(TutorialClickWait, AWorldTargetTakesATapInsideItsPaddedBoxAndGetsItHandedOn) {
    Booted game({{"2", Map({kWaitTenthSecond, ClickWaitStep("")})}});
    ASSERT_TRUE(game.booted);
    eng::SceneObject* world = eng::Assets::InstantiateNow("TutorialTest/WorldTarget");
    ASSERT_NE(world, nullptr);
    auto* counter = world->GetComponent<tutorial_test::TapCounter>();
    // On the camera's centre, in the world.
    const eng::Vec3 at = eng::gfx::Camera::Main()->GetTransform().Position();
    world->GetTransform().SetPosition({at.x, at.y, 0.f});
    // Start returns while the 0.1 s wait is the current step. The click wait is still inactive
    // then, and its target has to be in place before it becomes current.
    ASSERT_TRUE(game.Start("2"));
    game.game.H().Find<TutorialEntityClickWait>()->target = world;
    ASSERT_TRUE(
        game.game.H().RunUntil([&] { return game.Current<TutorialEntityClickWait>() != nullptr; }, 30));
    // A Ref instead of a plain pointer: the last tap ends the map and destroys the step, and
    // Completed must be able to see that.
    eng::Ref<TutorialEntityClickWait> step(game.Current<TutorialEntityClickWait>());

    // A 2 x 2 box padded by 1.5 is 3 units wide around the target's centre.
    const Vec2 centre = eng::gfx::Camera::Main()->WorldToScreenPoint({at.x, at.y});
    // Pixels per world unit, measured as the screen distance between two points one unit apart.
    // The tap offsets below are then right for any camera zoom.
    const float unit = eng::gfx::Camera::Main()->WorldToScreenPoint({at.x + 1.f, at.y}).x - centre.x;
    EXPECT_NEAR(step->ClickAble.w, 3.f * unit, 0.5f);
    // ClickAble.x is the left edge, so half the width is added to reach the middle.
    EXPECT_NEAR(step->ClickAble.x + step->ClickAble.w / 2.f, centre.x, 0.5f);
    ASSERT_NE(step->maskTrans.Get(), nullptr);
    EXPECT_TRUE(step->maskTrans->GetSceneObject().ActiveSelf()) << "the highlight is up";

    game.Tap(centre + Vec2{1.6f * unit, 0.f});  // just outside the padded box
    EXPECT_FALSE(Completed(step));
    EXPECT_EQ(counter->count, 0);
    // 1.4 units lies between the box's own half width of 1 and the padded half width of 1.5, so
    // this tap counts only because of the padding.
    game.Tap(centre + Vec2{1.4f * unit, 0.f});
    EXPECT_EQ(counter->count, 1) << "the tap is handed on through ClickCallback::TutorialClick";
    EXPECT_TRUE(game.Ended());
}

TEST(TutorialClickWait, AScreenTargetIsClickedOnceAndOnlyByTheStepReleaseOutsideThenInside) {
    // A paddingValue of 1.0 leaves the target's size as it is, so ClickAble should match the 300
    // by 150 button. The world target test leaves the field out and gets 1.5.
    Booted game({{"2", Map({kWaitTenthSecond, ClickWaitStep(R"(, "paddingValue": 1.0)")})}});
    ASSERT_TRUE(game.booted);
    int clicks = 0;
    eng::ui::Button* button = AddHudButton(game, clicks);
    game.game.H().RunFrames(1);
    ASSERT_TRUE(game.Start("2"));
    // As with the world target, this has to happen while the wait step still runs.
    game.game.H().Find<TutorialEntityClickWait>()->target = &button->GetSceneObject();
    ASSERT_TRUE(
        game.game.H().RunUntil([&] { return game.Current<TutorialEntityClickWait>() != nullptr; }, 30));
    eng::Ref<TutorialEntityClickWait> step(game.Current<TutorialEntityClickWait>());
    const Vec2 inside = testing_support::Harness::ScreenCentre(button->GetSceneObject());
    EXPECT_NEAR(step->ClickAble.w, 300.f, 1.f);
    EXPECT_NEAR(step->ClickAble.h, 150.f, 1.f);
    // The hole lies over the button and the tip carries its text.
    const auto& hole = step->clickobj->GetSceneObject();
    // In the template the hole is inactive and has no size, so being shown and lying over the
    // button are both the step's work.
    EXPECT_TRUE(hole.ActiveSelf());
    EXPECT_NEAR(testing_support::Harness::ScreenCentre(hole).x, inside.x, 1.f);
    // The tip's text is empty in the template and comes from textKey. The English words can be
    // searched for because Booted sets the language to en.
    EXPECT_NE(step->textContext->GetText().find("next shop"), std::string::npos)
        << step->textContext->GetText();

    // The button reaches 75 pixels from its centre, half of 150, so 400 is well clear of it.
    const Vec2 outside = inside + Vec2{0.f, 400.f};
    // Press inside, release outside. The frames between press, move and release let the game see
    // each of them separately.
    game.Fingers().Begin(0, inside);
    game.game.H().RunFrames(2);
    game.Fingers().MoveTo(0, outside);
    game.game.H().RunFrames(2);
    game.Fingers().End(0);
    game.game.H().RunFrames(2);
    EXPECT_FALSE(Completed(step)) << "released outside";
    EXPECT_EQ(clicks, 0) << "the frame and the hole take every tap";

    // The reverse order: this press misses the target and only the release is on it. That is
    // enough, so the place of the release decides and the place of the press does not matter.
    game.Fingers().Begin(0, outside);
    game.game.H().RunFrames(2);
    game.Fingers().MoveTo(0, inside);
    game.game.H().RunFrames(2);
    game.Fingers().End(0);
    game.game.H().RunFrames(2);
    EXPECT_EQ(clicks, 1) << "the handed-on tap is the only click";
    EXPECT_TRUE(game.Ended());
    // This also shows that the button and its listener worked all along, so the count of 0 above
    // came from the frame covering it.
    game.Tap(inside);
    EXPECT_EQ(clicks, 2) << "with the map gone the button takes taps itself";
}

TEST(TutorialClickWait, WithoutATargetATapAnywhereGoesOn) {
    Booted game({{"2", Map({ClickWaitStep("")})}});
    ASSERT_TRUE(game.booted);
    // No wait step is needed in front, as there is no target to set. The click wait is already
    // current when Start returns.
    ASSERT_TRUE(game.Start("2"));
    eng::Ref<TutorialEntityClickWait> step(game.Current<TutorialEntityClickWait>());
    ASSERT_NE(step.Get(), nullptr);
    // Without a target the clickable area is the whole screen, which is why the tap below can be
    // at an arbitrary point.
    EXPECT_FLOAT_EQ(step->ClickAble.w, eng::gfx::Camera::ScreenSize().x);
    EXPECT_FLOAT_EQ(step->ClickAble.h, eng::gfx::Camera::ScreenSize().y);
    game.Tap({100.f, 1700.f});
    EXPECT_TRUE(game.Ended());
}

// A missing register must not hold the map: both steps that read one are passed over (logged).
TEST(TutorialRegisterMissing, ClickWaitAndObjActiveCompleteAndTheMapEnds) {
    Booted game({{"2", Map({ClickWaitStep(R"(, "id": "NextStageBtn")"),
                            Step("Show", R"({"type": "TutorialEntityObjActive", "id": "NextStageBtn"})")})}});
    ASSERT_TRUE(game.booted);
    TutorialRegister* hud = game.Tutorials().GetRegister(TutorialIdent::NextStageBtn);
    ASSERT_NE(hud, nullptr) << "the HUD's next-stage button registers";
    // Taking the HUD's own register out creates the missing case. The checks around it prove that
    // it was there before and that no other one took its place.
    game.Tutorials().RemoveRegister(TutorialIdent::NextStageBtn, hud);
    ASSERT_EQ(game.Tutorials().GetRegister(TutorialIdent::NextStageBtn), nullptr);
    // StartTutorial is called directly because Start waits to see the map active, and this map can
    // be over before that is ever observed. The log is awaited instead, with one line from each of
    // the two steps.
    game.Tutorials().StartTutorial("2", false);
    // Both steps pass in the frame the map arrives; the map goes at that frame's end.
    ASSERT_TRUE(
        game.game.H().RunUntil([&] { return game.game.CountLog("no register for ident 1") == 2; }, 30));
    game.game.H().RunFrames(1);
    EXPECT_FALSE(game.Tutorials().IsActive());
    EXPECT_TRUE(game.Tutorials().Active_ScenarioMap.empty());
    EXPECT_TRUE(game.Tutorials().ActiveTutorialKey.empty());
}

TEST(TutorialConversation, ShowsItsLineAndCompletesOnTheFirstReleaseAfterItStarted) {
    Booted game(
        {{"2", Map({Step("Talk",
                         R"({"type": "TutorialEntityConversation", "context": "Talk/Line",
                                     "descKey": "str_tutorial_grill_open", "activeList": ["Talk/Shade"]})",
                         Panel("Shade") + R"(, {"name": "Line", "components": [{"type": "RectTransform"},
                                     {"type": "Text", "text": ""}]})")})}});
    ASSERT_TRUE(game.booted);
    // A finger already down when the step starts: its release still completes it.
    game.Fingers().Begin(0, {540.f, 1500.f});
    game.game.H().RunFrames(2);
    ASSERT_TRUE(game.Start("2"));
    eng::Ref<TutorialEntityConversation> step(game.Current<TutorialEntityConversation>());
    ASSERT_NE(step.Get(), nullptr);
    EXPECT_NE(step->context->GetText().find("grilled red snapper"), std::string::npos)
        << step->context->GetText();
    eng::SceneObject* shade = game.game.H().FindObject(step->GetSceneObject(), "Shade");
    EXPECT_TRUE(shade->ActiveSelf()) << "activeList is shown with the step";
    // Neither the passing frames nor the finger resting on the screen may finish the step; only
    // the release does.
    game.game.H().RunFrames(5);
    EXPECT_FALSE(Completed(step));
    game.Fingers().End(0);
    game.game.H().RunFrames(1);
    EXPECT_TRUE(Completed(step));
    EXPECT_FALSE(shade->ActiveSelf()) << "and hidden by Done";
    EXPECT_TRUE(game.Ended());
}

// On a desktop the mouse button is the touch: the camera's touch flag follows it, so the step completes.
TEST(TutorialHoldToMove, AnUnbrokenTwoSecondHoldCompletesLiftingAt1Point9Resets) {
    Booted game(
        {{"2",
          Map({Step("Hold", R"({"type": "TutorialEntityHoldToMove", "Slider": "Hold/Bar"})",
                    R"({"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]})")})}});
    ASSERT_TRUE(game.booted);
    ASSERT_TRUE(game.game.Tycoon()->IngameCamera()->canUseMouse) << "a desktop: the wheel zooms";
    ASSERT_TRUE(game.Start("2"));
    eng::Ref<TutorialEntityHoldToMove> step(game.Current<TutorialEntityHoldToMove>());
    ASSERT_NE(step.Get(), nullptr);
    const Vec2 world{540.f, 1600.f};  // above the joystick's area, on the stage

    game.Fingers().Begin(0, world);
    // 1.9 s of the 2 s needed gives a Hold of about 0.95, hence the bounds 0.9 and 1.
    game.game.H().RunSeconds(1.9);
    EXPECT_GT(step->Hold(), 0.9f);
    EXPECT_LT(step->Hold(), 1.f);
    EXPECT_FLOAT_EQ(step->Slider->Value(), step->Hold());
    EXPECT_FALSE(Completed(step));
    game.Fingers().End(0);
    game.game.H().RunFrames(3);
    EXPECT_FLOAT_EQ(step->Hold(), 0.f) << "lifting resets the hold";
    EXPECT_FLOAT_EQ(step->Slider->Value(), 0.f);

    game.Fingers().Begin(0, world);
    // Had the first hold been kept, 1.9 + 1.8 = 3.7 s would be far past the limit. Still being
    // incomplete here proves that the count began again from zero.
    game.game.H().RunSeconds(1.8);
    EXPECT_FALSE(Completed(step));
    // Now 1.8 + 0.3 = 2.1 s, just over the limit. The finger is still down, so the step completes
    // by time and not by the release.
    game.game.H().RunSeconds(0.3);
    EXPECT_TRUE(Completed(step));
    game.Fingers().End(0);
    EXPECT_TRUE(game.Ended());
}

TEST(TutorialTimedSteps, WaitTimeThenStopToSellCreditsOnceAndEndsASecondLaterThenTheToastStepEndsAtOnce) {
    Booted game(
        {{"2", Map({Step("Wait", R"({"type": "TutorialEntityWaitTime", "waitTime": 0.5})"),
                    Step("Sell", R"({"type": "TutorialEntityStopToSell", "Text": "Sell/Text"})",
                         R"({"name": "Text", "components": [{"type": "RectTransform"},
                                     {"type": "Text", "text": ""}]})"),
                    Step("Toast", R"({"type": "TutorialEntityOpenPopup", "Type": "ToastMessage"})")})}});
    ASSERT_TRUE(game.booted);
    ASSERT_TRUE(game.Start("2"));
    ASSERT_NE(game.Current<TutorialEntityWaitTime>(), nullptr);
    game.game.H().RunSeconds(0.4);
    ASSERT_NE(game.Current<TutorialEntityWaitTime>(), nullptr) << "0.4 s of 0.5";
    // The money has to be read while the wait step is still current, because the 500 are already
    // credited by the time the sell step can be seen.
    const eng::BigInteger before = game.game.Mode().GetMoney().Value();
    ASSERT_TRUE(
        game.game.H().RunUntil([&] { return game.Current<TutorialEntityStopToSell>() != nullptr; }, 12));
    eng::Ref<TutorialEntityStopToSell> sell(game.Current<TutorialEntityStopToSell>());
    EXPECT_EQ(game.game.Mode().GetMoney().Value(), before + eng::BigInteger(500));
    EXPECT_NE(sell->Text->GetText().find("500"), std::string::npos) << sell->Text->GetText();
    // 0.9 s stays just under the step's one second, so it must still be running, and the balance
    // must not have moved again.
    game.game.H().RunSeconds(0.9);
    EXPECT_FALSE(Completed(sell));
    EXPECT_EQ(game.game.Mode().GetMoney().Value(), before + eng::BigInteger(500)) << "credited once";
    // The toast step starts and completes in one frame; the toast then shows on its own.
    EXPECT_TRUE(game.game.H().RunUntil([&] { return !game.Tutorials().IsActive(); }, 12));
    EXPECT_TRUE(game.game.H().RunUntil(
        [&] {
            // The popup may not exist yet in the first frames after the map has ended, so null
            // simply means to keep waiting.
            auto* toast = game.game.Root()->UISystem().GetUI<PopupToastmessage>();
            return toast && toast->GetSceneObject().ActiveInHierarchy();
        },
        30));
    EXPECT_NE(game.game.H().Find<PopupToastmessage>()->desc->GetText().find("grow your shop"),
              std::string::npos);
}

TEST(TutorialObjActive, NextStageShowsTheHudsNextStageAndBoostButtonsWhateverTheUnlocks) {
    // The JSON names only NextStageBtn, yet the boost button is expected to appear as well. The
    // wait comes first because the show step alone could finish before Start saw the map active.
    Booted game(
        {{"2", Map({kWaitTenthSecond,
                    Step("Show",
                         R"({"type": "TutorialEntityObjActive", "id": "NextStageBtn", "active": true})")})}});
    ASSERT_TRUE(game.booted);
    HUDTotal* hud = game.game.Root()->UISystem().GetUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    eng::SceneObject& next = hud->GetNextStageBtn()->GetSceneObject();
    eng::SceneObject& boost = hud->GetBoostBtn()->GetSceneObject();
    // Both must begin hidden, or the checks at the end would pass without the step doing anything.
    ASSERT_FALSE(next.ActiveSelf()) << "locked on a fresh stage 1";
    ASSERT_FALSE(boost.ActiveSelf());
    ASSERT_TRUE(game.Start("2"));
    EXPECT_TRUE(game.Ended());
    // The buttons are read after the map has ended, so this also proves that they stay shown once
    // the step and its map are gone.
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_TRUE(boost.ActiveSelf());
}

}  // namespace
