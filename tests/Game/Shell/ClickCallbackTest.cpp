// ClickCallback from a template: the tutorial's click fires every wired listener, in order, whether or not
// the object is active.
#include <gtest/gtest.h>

#include <string>

#include "Game/RegisterGameComponents.h"
#include "Game/Shell/ClickCallback.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

// Loads a template whose two listeners append words to one shared string, so that a single
// comparison shows which of them ran, how often and in what order. The string outlives a test and
// is therefore cleared before the first click.
std::string g_calls;  // the listeners' calls, in order

class CallRecorder : public eng::Component {
  public:
    void Say(const std::string& word) { g_calls += word + ";"; }
};

constexpr const char* kWiredSpot = R"({
  "name": "Spot", "active": false,
  "components": [{"type": "ClickCallback", "OnCallback": [
    {"target": "Sign", "method": "Say", "argument": "open"},
    {"target": ".", "method": "Say", "argument": "spot"}]},
    {"type": "CallRecorder"}],
  "children": [{"name": "Sign", "components": [{"type": "CallRecorder"}]}]
})";

TEST(ClickCallback, TutorialClickFiresTheWiredListenersInOrderEvenWhileInactive) {
    testing_support::Harness h;
    RegisterGameComponents();
    // Registered before the template is instantiated, because the template refers to the component
    // and its method by these names.
    eng::ComponentRegistry::Register<CallRecorder>("CallRecorder").Method("Say", &CallRecorder::Say);
    testing_support::TempAssetFolder assets;
    assets.Add("Prefabs/Spot", kWiredSpot);
    assets.Mount(0);
    h.RunFrames(1);
    eng::SceneObject* spot = eng::Assets::InstantiateNow("Prefabs/Spot");
    ASSERT_NE(spot, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
    auto* click = spot->GetComponent<ClickCallback>();
    ASSERT_NE(click, nullptr);
    // Tells wiring that failed to load from a click that failed to fire.
    ASSERT_EQ(click->OnCallback.Size(), 2u);
    g_calls.clear();

    click->TutorialClick();
    EXPECT_EQ(g_calls, "open;spot;");
    spot->SetActive(true);
    click->TutorialClick();
    // The second click adds to the first one's words, so each listener has run exactly once per
    // click.
    EXPECT_EQ(g_calls, "open;spot;open;spot;");
}

}  // namespace
