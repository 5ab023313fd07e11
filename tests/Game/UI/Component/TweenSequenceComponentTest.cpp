// Authored tween sequences, built from templates: what each step appends, loops, autoplay, and the
// restart when the object comes back.
#include <gtest/gtest.h>

#include <string>

#include "Game/RegisterGameComponents.h"
#include "Game/UI/Component/TweenSequenceComponent.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

// Builds small animated objects from JSON templates, steps the engine a known number of seconds
// and compares position, scale, rotation, alpha or callback count with values worked out by hand.
// Sequence writes the template text, Make mounts and instantiates it, and Run advances time, so
// the expectations after a Run depend on the Runs before it in the same test. Component types are
// registered in SetUp, before a template that names them is built. The templates' callbacks reach
// this counter through CallCounter.
int g_calls = 0;  // calls of the sequences' callbacks

class CallCounter : public eng::Component {
  public:
    void Count() { ++g_calls; }
};

// Both arguments are spliced in as raw JSON: fields holds bare members without braces, and
// extraComponents has to end with a comma because the tween component follows it directly.
std::string Sequence(const std::string& fields, const std::string& extraComponents = "") {
    return R"({"name": "Animated", "components": [{"type": "CallCounter"}, )" + extraComponents +
           R"({"type": "TweenSequenceComponent", )" + fields + "}]}";
}

class TweenSequenceTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        eng::ComponentRegistry::Register<CallCounter>("CallCounter").Method("Count", &CallCounter::Count);
        // The counter is a global shared by the tests of one process, so each test starts it from
        // zero.
        g_calls = 0;
    }
    eng::SceneObject* Make(const std::string& json) {
        // The name is the same for each object, so a second Make in one test replaces the
        // template's text and mounts again before instantiating.
        assets.Add("Animated", json);
        assets.Mount(0);
        h.RunFrames(1);
        eng::SceneObject* made = eng::Assets::InstantiateNow("Animated");
        // EXPECT rather than ASSERT, because ASSERT needs a void function; callers therefore check
        // the pointer themselves. The log's last line is read only when there is one.
        EXPECT_NE(made, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
        return made;
    }
    // Frames of 1/8 s (exact in floats) until `seconds` more have passed.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 1.25 s gives 10 frames, 0.25 s gives 2.
        // Times that are not multiples of 1/8 s would drift from the expected values.
        for (int i = 0; i < static_cast<int>(seconds * 8 + 0.5); ++i) h.RunFrame(0.125);
    }
    static float X(eng::SceneObject* o) { return o->GetTransform().LocalPosition().x; }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

// 0.5 s pause, x to 2 (1 s), scale to 2 (0.5 s), turn to 90 on a curve that overshoots to twice its way
// (0.5 s), a callback after 0.25 s and a last pause of 0.25 s.
TEST_F(TweenSequenceTest, EachStepIsItsPauseThenItsTween) {
    eng::SceneObject* o = Make(Sequence(R"("Tweens": [
        {"TweenType": "LocalMoveX", "Value": 2, "Delay": 0.5, "Duration": 1, "EaseType": "Linear"},
        {"TweenType": "Scale", "To": [2, 2, 1], "Duration": 0.5, "EaseType": "Linear"},
        {"TweenType": "Rotation", "To": [0, 0, 90], "Duration": 0.5, "customGraph": true,
         "customCurve": [{"t": 0, "v": 0, "out": 2}, {"t": 1, "v": 2, "in": 2}]},
        {"TweenType": "DelayCallback", "Delay": 0.25, "Duration": 0.25,
         "Callback": [{"target": ".", "method": "Count"}]}])"));
    ASSERT_NE(o, nullptr);
    auto* component = o->GetComponent<TweenSequenceComponent>();
    // Pauses count along with tweens: 0.5 + 1, then 0.5, then 0.5, then 0.25 + 0.25 make 3 s.
    EXPECT_FLOAT_EQ(component->GetSequence().Duration(), 3.f);
    struct Row {
        double time;
        float x, scale, rotation;
        int calls;
    };
    // The rotation runs from 2.0 s to 2.5 s. Its curve is a straight line from 0 to 2, so halfway,
    // at 2.25 s, it gives 1 and the full 90 degrees, and at the end 2 and 180. The last row lies
    // past the 3 s end and shows that nothing runs again.
    const Row rows[] = {
        {0.5, 0.f, 1.f, 0.f, 0},    {1.0, 1.f, 1.f, 0.f, 0},    {1.5, 2.f, 1.f, 0.f, 0},
        {1.75, 2.f, 1.5f, 0.f, 0},  {2.25, 2.f, 2.f, 90.f, 0},  {2.5, 2.f, 2.f, 180.f, 0},
        {2.75, 2.f, 2.f, 180.f, 1}, {3.25, 2.f, 2.f, 180.f, 1},
    };
    double now = 0;
    for (const Row& r : rows) {
        // Runs just the gap since the previous row, so the rows must stay in rising order of time.
        Run(r.time - now);
        now = r.time;
        SCOPED_TRACE(testing::Message() << "at " << r.time << " s");
        EXPECT_FLOAT_EQ(X(o), r.x);
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, r.scale);
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().z, 1.f);
        EXPECT_NEAR(o->GetTransform().Rotation(), r.rotation, 1e-3f);
        EXPECT_EQ(g_calls, r.calls);
    }
}

TEST_F(TweenSequenceTest, AxisStepsMoveOneAxisAndPositionStepsAllOfThem) {
    eng::SceneObject* o = Make(Sequence(R"("Tweens": [
        {"TweenType": "ScaleY", "Value": 3, "Duration": 0.5, "EaseType": "Linear"},
        {"TweenType": "MoveY", "Value": -4, "Duration": 0.5, "EaseType": "Linear"},
        {"TweenType": "Position", "To": [6, 1, 0], "Duration": 0.5, "EaseType": "Linear"}])"));
    ASSERT_NE(o, nullptr);
    Run(0.5);
    EXPECT_EQ(o->GetTransform().LocalScale(), eng::Vec3(1, 3, 1));
    Run(0.5);
    EXPECT_EQ(o->GetTransform().Position(), eng::Vec3(0, -4, 0));
    // Halfway through the last step, which starts where MoveY left the object: from (0, -4, 0)
    // towards (6, 1, 0) gives (3, -1.5, 0).
    Run(0.25);
    EXPECT_EQ(o->GetTransform().Position(), eng::Vec3(3, -1.5f, 0));
}

// An Alpha step fades the object's Image; on an object with nothing to fade it takes no time at all.
TEST_F(TweenSequenceTest, AnAlphaStepWithoutATargetAddsNoDelay) {
    const std::string steps = R"("Tweens": [
        {"TweenType": "Alpha", "Value": 0, "Delay": 1, "Duration": 1, "EaseType": "Linear"},
        {"TweenType": "LocalMoveX", "Value": 4, "Duration": 1, "EaseType": "Linear"}])";
    eng::SceneObject* bare = Make(Sequence(steps));
    ASSERT_NE(bare, nullptr);
    // The Alpha step's own 1 s pause is dropped together with its tween, which leaves the 1 s
    // move.
    EXPECT_FLOAT_EQ(bare->GetComponent<TweenSequenceComponent>()->GetSequence().Duration(), 1.f);
    Run(0.5);
    EXPECT_FLOAT_EQ(X(bare), 2.f);

    eng::SceneObject* image = Make(Sequence(steps, R"({"type": "RectTransform"}, {"type": "Image"}, )"));
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->GetComponent<TweenSequenceComponent>()->GetSequence().Duration(), 3.f);
    // One second of pause and half of the fade, so alpha is 0.5 and the move has not begun; one
    // more second reaches the middle of the move.
    Run(1.5);
    EXPECT_FLOAT_EQ(image->GetComponent<eng::ui::Image>()->GetColor().a, 0.5f);
    EXPECT_EQ(X(image), 0.f);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(image), 2.f);
}

TEST_F(TweenSequenceTest, LoopKindsAndAutoPlay) {
    const std::string move = R"("Tweens": [{"TweenType": "LocalMoveX", "Value": 2, "Duration": 1, "EaseType":
        "Linear"}])";
    struct Case {
        const char* loop;
        bool autoPlay;
        float at1_5, at2_5;  // x after 1.5 s and 2.5 s
    };
    const Case cases[] = {
        {"Once", true, 2.f, 2.f}, {"Once", false, 0.f, 0.f},    {"Restart", true, 1.f, 1.f},
        {"Yoyo", true, 1.f, 1.f}, {"Restart", false, 1.f, 1.f},  // loops run from their creation whatever
                                                                 // AutoPlay says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loop << (c.autoPlay ? " autoplay" : ""));
        // A raw string ends at the parenthesis followed by a quote, so the quote just before that
        // parenthesis belongs to the JSON and opens the LoopType value.
        eng::SceneObject* o = Make(Sequence(move + R"(, "LoopType": ")" + c.loop + R"(", "AutoPlay": )" +
                                            (c.autoPlay ? "true" : "false")));
        ASSERT_NE(o, nullptr);
        Run(1.25);
        // Restart and Yoyo both pass x = 1 at 1.5 s and 2.5 s, so this earlier sample is what
        // tells them apart: 1.5 when coming back, 0.5 when starting over.
        const float at1_25 = X(o);
        Run(0.25);
        EXPECT_FLOAT_EQ(X(o), c.at1_5);
        Run(1.0);
        EXPECT_FLOAT_EQ(X(o), c.at2_5);
        // Made a std::string so that the comparisons below compare text and not pointers.
        const std::string loop = c.loop;
        if (loop == "Yoyo") {
            EXPECT_FLOAT_EQ(at1_25, 1.5f) << "on the way back";
        } else if (loop == "Restart") {
            EXPECT_FLOAT_EQ(at1_25, 0.5f) << "from the start again";
        }
        o->Destroy();
        h.RunFrames(1);
    }
}

TEST_F(TweenSequenceTest, TemplateEventsPlayPauseAndRestartTheSequence) {
    eng::SceneObject* o = Make(Sequence(R"("AutoPlay": false, "Tweens": [
        {"TweenType": "LocalMoveX", "Value": 2, "Duration": 1, "EaseType": "Linear"}])"));
    ASSERT_NE(o, nullptr);
    auto* component = o->GetComponent<TweenSequenceComponent>();
    component->Play();
    Run(0.5);
    EXPECT_FLOAT_EQ(X(o), 1.f);
    component->Pause();
    Run(1.0);
    EXPECT_FLOAT_EQ(X(o), 1.f);
    component->Play();
    // Half a second of the move is left after the pause; the rest of this run goes past the end,
    // and x stays at 2.
    Run(1.0);
    EXPECT_FLOAT_EQ(X(o), 2.f);
    EXPECT_TRUE(component->GetSequence().IsActive()) << "kept after completing";
    component->Restart();
    Run(0.25);
    EXPECT_FLOAT_EQ(X(o), 0.5f);

    component->SetId(7);
    // Rebuilding does not move the object: x stays at the 0.5 that the restarted run had reached.
    component->InitSequence();
    EXPECT_EQ(component->Id(), 7) << "the tag outlives a rebuild";
    Run(1.0);
    EXPECT_FLOAT_EQ(X(o), 0.5f) << "the rebuilt sequence waits for Play (AutoPlay off)";
}

// Each re-activation starts a Once sequence with AutoPlay from the beginning.
TEST_F(TweenSequenceTest, ComingBackRestartsAnAutoPlayedOnceSequence) {
    eng::SceneObject* o = Make(Sequence(R"("Tweens": [
        {"TweenType": "LocalMoveX", "Value": 2, "Duration": 1, "EaseType": "Linear"},
        {"TweenType": "DelayCallback", "Callback": [{"target": ".", "method": "Count"}]}])"));
    ASSERT_NE(o, nullptr);
    // The callback step has neither pause nor duration, so it fires as the move ends at 1 s, well
    // inside this run.
    Run(1.5);
    EXPECT_FLOAT_EQ(X(o), 2.f);
    EXPECT_EQ(g_calls, 1);
    o->SetActive(false);
    o->SetActive(true);
    // No frame has run since the object came back, so the rewind to the start has to happen within
    // the activation itself.
    EXPECT_EQ(X(o), 0.f);
    Run(0.5);
    EXPECT_FLOAT_EQ(X(o), 1.f);
    Run(1.0);
    EXPECT_EQ(g_calls, 2);
}

}  // namespace
