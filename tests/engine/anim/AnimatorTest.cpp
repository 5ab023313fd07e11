// The animator's state machine: notice order (several states in one frame included), Play with a
// normalized time, transitions at a clip's end and on triggers, callbacks that deactivate or destroy the
// object, re-showing restarts the default state, and keyed properties reaching the children.
#include "AnimatorTestKit.h"

#include "engine/anim/Animator.h"

namespace {

using anim_test::FakeImage;
using anim_test::LambdaBehaviour;
using anim_test::RecorderBehaviour;
using eng::Ref;
using eng::SceneObject;
using eng::anim::Animator;
using eng::anim::AnimatorController;

constexpr const char* kPopup = R"({"type": "AnimatorController",
 "clips": [
  {"name": "show", "length": 0.5, "tracks": [
     {"path": "Panel", "property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
     {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
     {"path": "Panel/Close", "property": "active", "keys": [[0, false], [0.25, true]]}]},
  {"name": "idle", "loop": true, "length": 1, "tracks": [
     {"path": "Panel", "property": "rotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}],
   "events": [{"time": 0.5, "method": "Hit"}]},
  {"name": "hide", "length": 0.25, "tracks": [{"path": "Panel", "property": "position", "keys": [[0, [0, 0]], [0.25, [0, -100]]]}]},
  {"name": "blink", "length": 0.125, "tracks": [{"path": "Panel", "property": "color", "keys": [[0, "#FF0000"], [0.125, [0, 0, 1, 0.5]]]}]}
 ],
 "layers": [
  {"name": "Base", "defaultState": "Init",
   "states": [
     {"name": "Init", "next": "Show", "behaviours": ["TestRecorder"]},
     {"name": "Show", "clip": "show", "next": "Idle", "behaviours": ["TestRecorder"]},
     {"name": "Idle", "clip": "idle"},
     {"name": "Hide", "clip": "hide", "next": "Gone"},
     {"name": "Gone"},
     {"name": "StepA", "clip": "blink", "next": "StepB"},
     {"name": "StepB", "clip": "blink", "next": "Idle"},
     {"name": "Pressed", "clip": "blink", "next": "Idle"}],
   "transitions": [{"to": "Pressed", "trigger": "Press"}, {"from": "Idle", "to": "Hide", "trigger": "Close"}]},
  {"name": "Extra", "states": [{"name": "Rest"}, {"name": "Wobble", "clip": "blink"}]}
 ]})";

class AnimatorTest : public anim_test::AnimFixture {
  protected:
    AnimatorTest() {
        assets.Add("Anim/Popup", kPopup);
        assets.Mount();
        // Built dormant, as a template would be, so the animator wakes with its children in place.
        SceneObject* popup = SceneObject::CreateDormant("Popup");
        SceneObject* panel = SceneObject::CreateDormant("Panel", popup);
        SceneObject::CreateDormant("Close", panel);
        image = panel->AddComponent<FakeImage>();
        counter = popup->AddComponent<anim_test::EventCounter>();
        animator = popup->AddComponent<Animator>();
        animator->SetController(eng::Assets::LoadNow<AnimatorController>("Anim/Popup"));
        animator->AddBehaviour(std::make_unique<LambdaBehaviour>(
            [this](Animator&, std::string_view s, int layer) {
                if (layer == 0) journal.push_back("enter " + std::string(s));
            },
            [this](Animator&, std::string_view s, int layer) {
                if (layer == 0) journal.push_back("exit " + std::string(s));
            }));
        root = popup;
        popup->Activate();
    }

    SceneObject& Child(const char* path) { return root->GetTransform().Find(path)->GetSceneObject(); }

    Ref<SceneObject> root;
    Ref<FakeImage> image;
    Ref<anim_test::EventCounter> counter;
    Ref<Animator> animator;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(AnimatorTest, AZeroLengthStateAndItsSuccessorAreBothNotifiedInTheirFrame) {
    h.RunFrame(0.0625);
    EXPECT_EQ(journal, (Journal{"enter Init", "exit Init", "enter Show"}));
    EXPECT_EQ(animator->CurrentState(), "Show");
    // The state's own behaviours hear only their state, in the same order.
    EXPECT_EQ(RecorderBehaviour::Journal(), (Journal{"Init:enter", "Init:exit", "Show:enter"}));

    journal.clear();
    animator->Play("StepA");
    h.RunFrame(0.0625);  // a played state shows its start this frame
    h.RunFrame(0.3125);  // StepA (0.125) and StepB (0.125) both end inside this frame
    EXPECT_EQ(journal,
              (Journal{"exit Show", "enter StepA", "exit StepA", "enter StepB", "exit StepB", "enter Idle"}));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0625f);  // the rest of the frame went into Idle
}

TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTimeAndMovesOnFromThere) {
    h.RunFrame(0.0625);
    animator->Play("Show", 0, 0.5f);
    h.RunFrame(0.0625);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(Child("Panel").GetTransform().LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_TRUE(Child("Panel/Close").ActiveSelf());
    h.RunFrame(0.125);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(Child("Panel").GetTransform().LocalScale().y, 0.875f);
    EXPECT_EQ(journal.back(), "enter Show");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter Show"), 2);  // default run, then the Play

    // Layer -1 looks the state up in every layer; an unknown state changes nothing.
    animator->Play("Wobble", -1);
    animator->Play("Nowhere");
    h.RunFrame(0.0625);
    EXPECT_EQ(animator->CurrentState(1), "Wobble");
    EXPECT_EQ(animator->CurrentState(0), "Show");
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Warning, "no state 'Nowhere'"));
}

TEST_F(AnimatorTest, AClipsEndLeadsToItsNextStateCarryingTheTimeOver) {
    h.RunFrame(0.0625);  // Init → Show at 0
    Run(0.1875);
    EXPECT_FLOAT_EQ(Child("Panel").GetTransform().LocalScale().x, 0.6875f);
    EXPECT_FALSE(Child("Panel/Close").ActiveSelf());  // an active key holds until the next one
    h.RunFrame(0.0625);
    EXPECT_TRUE(Child("Panel/Close").ActiveSelf());
    Run(0.375);  // 0.625 s: Show ended at 0.5, Idle is 0.125 s in
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.125f);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);                                  // Show's last pose stays
    EXPECT_FLOAT_EQ(Child("Panel").GetTransform().LocalRotation(), 2.5f);  // Idle keys rotation
    EXPECT_EQ(counter->hits, 0);
    Run(2.0);  // Idle loops: its 0.5 s event fires once per cycle
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NEAR(Child("Panel").GetTransform().LocalRotation(), 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggersFireTheirTransitionOnceAndDisableClearsThem) {
    h.RunFrame(0.0625);
    animator->SetTrigger("Close");  // only from Idle: waits until the layer gets there
    h.RunFrame(0.0625);
    EXPECT_EQ(animator->CurrentState(), "Show");
    Run(0.5);
    EXPECT_EQ(animator->CurrentState(), "Hide");
    Run(0.25);
    EXPECT_EQ(animator->CurrentState(), "Gone");

    animator->SetTrigger("Press");
    animator->SetTrigger("NoSuchTrigger");
    h.RunFrame(0.0625);
    EXPECT_EQ(animator->CurrentState(), "Pressed");
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);  // halfway from red to blue
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    Run(0.125);
    EXPECT_EQ(animator->CurrentState(), "Idle");  // consumed: Pressed is not entered again

    animator->SetTrigger("Press");
    root->SetActive(false);
    root->SetActive(true);
    Run(0.125);
    EXPECT_NE(animator->CurrentState(), "Pressed");
}

TEST_F(AnimatorTest, ACallbackThatDeactivatesTheObjectStopsTheStep) {
    animator->AddBehaviour(std::make_unique<LambdaBehaviour>(
        [](Animator& a, std::string_view s, int) {
            if (s == "Show") a.GetSceneObject().SetActive(false);
        },
        nullptr));
    h.RunFrame(0.0625);
    EXPECT_EQ(journal, (Journal{"enter Init", "exit Init", "enter Show"}));  // and nothing after it
    EXPECT_FALSE(root->ActiveSelf());
    Run(1.0);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(AnimatorTest, ACallbackThatDestroysTheObjectIsSafe) {
    animator->AddBehaviour(std::make_unique<LambdaBehaviour>(
        nullptr, [](Animator& a, std::string_view, int) { a.GetSceneObject().Destroy(); }));
    h.RunFrame(0.0625);
    EXPECT_EQ(journal, (Journal{"enter Init", "exit Init"}));
    EXPECT_TRUE(root.IsNull());
}

TEST_F(AnimatorTest, ReShowingRestartsTheDefaultStateUnlessPlayCameFirst) {
    Run(1.0);
    ASSERT_EQ(animator->CurrentState(), "Idle");
    root->SetActive(false);
    journal.clear();
    root->SetActive(true);
    h.RunFrame(0.0625);
    EXPECT_EQ(journal, (Journal{"enter Init", "exit Init", "enter Show"}));
    EXPECT_FLOAT_EQ(Child("Panel").GetTransform().LocalScale().x, 0.5f);
    EXPECT_FALSE(Child("Panel/Close").ActiveSelf());

    // A screen that plays its show state while becoming active gets that state, not the default.
    root->SetActive(false);
    journal.clear();
    root->SetActive(true);
    animator->Play("Hide");
    h.RunFrame(0.0625);
    EXPECT_EQ(journal, (Journal{"enter Hide"}));
}

}  // namespace
