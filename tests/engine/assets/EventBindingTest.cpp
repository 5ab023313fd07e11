// Event wiring from a template: bound methods run in order with their arguments, through the class's
// method table (own or inherited), and targets that died are skipped.
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/SceneObject.h"

namespace {

using assets_test::LoudRecorder;
using assets_test::Probe;
using assets_test::Recorder;
using eng::Assets;
using eng::SceneObject;

// The tests share the template "Prefabs/Wired", in which a Probe on the root holds an onFire event
// aimed at components on the children Lamp and Bulb.
class AssetsEventBinding : public assets_test::AssetsFixture {};

TEST_F(AssetsEventBinding, InvokesEachMethodWithItsArgument) {
    SceneObject* panel = Assets::InstantiateNow("Prefabs/Wired");
    ASSERT_NE(panel, nullptr) << assets_test::LastLogLine(h.Log());
    auto* lamp = h.Find<Recorder>(*panel, "Lamp");
    auto* bulb = h.Find<LoudRecorder>(*panel, "Bulb");
    const eng::EventBinding& onFire = panel->GetComponent<Probe>()->onFire;
    ASSERT_EQ(onFire.Size(), 8u);
    EXPECT_EQ(lamp->hits, 0) << "wiring alone calls nothing";

    onFire.Invoke();
    EXPECT_EQ(lamp->hits, 1);
    EXPECT_EQ(lamp->sum, 5);
    EXPECT_FLOAT_EQ(lamp->scale, 2.f) << "an integer argument fits a float method";
    EXPECT_EQ(lamp->said, "hello");
    EXPECT_TRUE(lamp->toggled);
    EXPECT_EQ(bulb->hits, 1) << "\"component\": \"TestRecorder\" finds the subclass";
    EXPECT_EQ(bulb->shouts, 1) << "the subclass's own method";
    EXPECT_EQ(bulb->sum, -2) << "a method inherited from a registered base";

    onFire.Invoke();
    EXPECT_EQ(lamp->hits, 2);
    // The sum grows by the same 5 on each Invoke, 0 to 5 to 10, so a binding keeps its argument
    // and can be fired again.
    EXPECT_EQ(lamp->sum, 10);
}

TEST_F(AssetsEventBinding, SkipsTargetsThatWereDestroyed) {
    SceneObject* panel = Assets::InstantiateNow("Prefabs/Wired");
    ASSERT_NE(panel, nullptr);
    SceneObject& lampObject = *h.FindObject(*panel, "Lamp");
    // Held as a Ref because the component is freed later in the test; a raw pointer could not be
    // asked whether its target still exists.
    eng::Ref<Recorder> lamp(lampObject.GetComponent<Recorder>());
    auto* bulb = h.Find<LoudRecorder>(*panel, "Bulb");
    const eng::EventBinding& onFire = panel->GetComponent<Probe>()->onFire;

    // Destroy only marks the object. Its memory stays valid until a frame runs, which is why the
    // hits can still be read after the first Invoke.
    lampObject.Destroy();
    onFire.Invoke();  // destroy pending: already skipped
    EXPECT_EQ(lamp->hits, 0);
    EXPECT_EQ(bulb->hits, 1);

    // Running one frame carries out the pending destroy, and from here on lamp must not be
    // dereferenced.
    h.RunFrames(1);
    ASSERT_TRUE(lamp.IsNull());
    onFire.Invoke();  // freed: skipped, the others still run
    // Two Invokes give two hits, so neither a pending nor a freed lamp stops the bindings aimed at
    // the bulb.
    EXPECT_EQ(bulb->hits, 2);
    EXPECT_EQ(bulb->shouts, 2);
}

}  // namespace
