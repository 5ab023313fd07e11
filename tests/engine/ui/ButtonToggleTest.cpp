// Buttons and toggles: template wiring, interactable rules, transitions, calls from code, toggle groups.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/TempAssetFolder.h"

namespace ui_test {
namespace {

// Drives buttons and toggles with pointer input and with direct calls, then reads back click
// counts, tints, scales and toggle states. One test builds its panel from a JSON template, where a
// click reaches this component by object name and method name; the others put canvases together in
// code. Send delivers single pointer phases where the pressed state matters, and Tap is used where
// just the finished click does. Listeners write into locals of the test, which show what ran and
// in which order.
class TapCounter : public eng::Component {
  public:
    // Bound by name: the template's onClick passes its argument 2 here, so each click on the Ok
    // button raises total by 2.
    void Add(int n) { total += n; }
    int total = 0;
};

// A panel template: a button wired to TapCounter.Add(2) and two tabs in a toggle group.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [{"type": "Canvas", "sortingLayer": "Page"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "Counter", "components": [{"type": "TapCounter"}]},
    {"name": "Ok",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [540, 960],
        "sizeDelta": [300, 120]},
       {"type": "Image", "color": "#3A7BD5"},
       {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
        "onClick": [{"target": "Counter", "method": "Add", "argument": 2}]}],
     "children": [
       {"name": "Label",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "<color=#FFCC00>OK</color>!", "alignment": "MiddleCenter"}]}]},
    {"name": "Tabs",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
       {"type": "ToggleGroup"}],
     "children": [
       {"name": "One", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [50, 50],
           "sizeDelta": [100, 100]},
          {"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "Tabs"}]},
       {"name": "Two", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [150, 50],
           "sizeDelta": [100, 100]},
          {"type": "Image"}, {"type": "Toggle", "group": "Tabs"}]}]}
  ]
})";

class ButtonsAndToggles : public UIFixture {
  protected:
    // Registration comes first because the template refers to the component type and to its method
    // by name, and the asset is added before the folder is mounted. Returns null if the panel
    // could not be built, so callers must check the result.
    SceneObject* InstantiatePanel() {
        eng::ComponentRegistry::Register<TapCounter>("TapCounter").Method("Add", &TapCounter::Add);
        assets.Add("UI/Panel", kPanel);
        assets.Mount();
        SceneObject* panel = eng::Assets::InstantiateNow("UI/Panel");
        // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value;
        // the last log line is printed to tell why the template failed.
        EXPECT_NE(panel, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
        return panel;
    }

    // A 200 x 100 button at (540, 960) on a fresh canvas.
    ui::Button* MakeButton(SceneObject** objectOut = nullptr) {
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* o = MakeImage("Button", canvas, {540, 960}, {200, 100});
        if (objectOut) *objectOut = o;
        return o->AddComponent<ui::Button>();
    }

    // A member and not a local of InstantiatePanel, so the mounted folder lasts as long as the
    // test.
    testing_support::TempAssetFolder assets;
};

TEST_F(ButtonsAndToggles, TemplateWiresTheClickAndTheToggleGroup) {
    SceneObject* panel = InstantiatePanel();
    ASSERT_NE(panel, nullptr);
    auto* counter = h.Find<TapCounter>(*panel, "Counter");
    SceneObject& ok = *h.FindObject(*panel, "Ok");

    Send(ui::PointerPhase::Down, {540, 960});
    EXPECT_NEAR(ok.GetTransform().LocalScale().x, 0.9f, 1e-5f) << "scale transition while pressed";
    Send(ui::PointerPhase::Up, {540, 960});
    EXPECT_NEAR(ok.GetTransform().LocalScale().x, 1.f, 1e-5f);
    EXPECT_EQ(counter->total, 2);
    // A click from code runs the same wired listeners as a tap, without any pointer input: 2 + 2 =
    // 4.
    ok.GetComponent<ui::Button>()->Click();
    EXPECT_EQ(counter->total, 4);

    auto* label = h.Find<ui::Text>(*panel, "Ok/Label");
    EXPECT_EQ(label->PlainText(), "OK!");
    // The colour tag splits the text in two: a coloured run for OK and a plain one for the
    // exclamation mark.
    ASSERT_EQ(label->Runs().runs.size(), 2u);
    EXPECT_TRUE(label->Runs().runs[0].hasColor);

    auto* one = h.Find<ui::Toggle>(*panel, "Tabs/One");
    auto* two = h.Find<ui::Toggle>(*panel, "Tabs/Two");
    // The template names the group as "Tabs"; a null here means that name was not resolved to the
    // ToggleGroup, and the switching below could not work.
    ASSERT_NE(one->Group(), nullptr);
    EXPECT_TRUE(one->IsOn());
    // Tabs has its anchor and pivot at the canvas corner, so the anchored position of Two is also
    // the point to tap.
    h.Tap({150, 50});
    EXPECT_TRUE(two->IsOn());
    EXPECT_FALSE(one->IsOn());
}

// One row of the table: the two flags that can block a tap, and whether the tap should get
// through.
struct InteractCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool tapClicks;
};

TEST_F(ButtonsAndToggles, TapsClickOnlyInteractableButtonsButClickFromCodeAlwaysDoes) {
    const InteractCase cases[] = {
        {"interactable", true, true, true},
        {"not interactable", false, true, false},
        {"a canvas group above forbids it", true, false, false},
    };
    for (const InteractCase& c : cases) {
        SceneObject* object = nullptr;
        ui::Button* button = MakeButton(&object);
        button->SetInteractable(c.interactable);
        // The group sits on the button's own object, so a group also governs the object that
        // carries it.
        object->AddComponent<ui::CanvasGroup>()->SetInteractable(c.groupInteractable);
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        h.Tap({540, 960});
        EXPECT_EQ(clicks, c.tapClicks ? 1 : 0) << c.name;
        button->Click();
        // Click adds one in every row, whatever the flags say: 1 + 1 = 2 where the tap worked, 0 +
        // 1 = 1 where it was blocked.
        EXPECT_EQ(clicks, c.tapClicks ? 2 : 1) << c.name;
        // Clears the canvas, so the next row's tap can only meet its own button at the same spot.
        h.GetEngine().DestroyWorld();
    }
}

TEST_F(ButtonsAndToggles, ColourTintFollowsThePressWithoutTouchingTheImageColour) {
    SceneObject* object = nullptr;
    ui::Button* button = MakeButton(&object);
    auto* image = object->GetComponent<ui::Image>();
    // A colour unlike the default makes it visible if a transition wrote to the image colour
    // instead of the tint.
    image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
    Send(ui::PointerPhase::Down, {540, 960});
    EXPECT_EQ(image->Tint(), button->Colors().pressed);
    Send(ui::PointerPhase::Move, {10, 10});  // off the button, still held
    EXPECT_EQ(image->Tint(), button->Colors().pressed);
    Send(ui::PointerPhase::Up, {10, 10});
    // The release ends the pressed look even though the pointer is no longer over the button.
    EXPECT_EQ(image->Tint(), button->Colors().normal);
    button->SetInteractable(false);
    // No frame has run since the call: the button's own flag changes the tint at once, unlike the
    // group further down.
    EXPECT_EQ(image->Tint(), button->Colors().disabled);
    EXPECT_EQ(image->GetColor(), (eng::Color{0.2f, 0.4f, 0.6f, 1.f}));
    // A canvas group turning interaction off shows at the next frame.
    button->SetInteractable(true);
    // The button itself is interactable again, so the disabled tint can only come from the group.
    object->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
    h.RunFrames(1);
    EXPECT_EQ(image->Tint(), button->Colors().disabled);
}

TEST_F(ButtonsAndToggles, ListenersMayRemoveThemselvesWhileTheClickRuns) {
    ui::Button* button = MakeButton();
    int first = 0, second = 0;
    // Declared ahead of the call because the listener captures it by reference; the id is known
    // only once AddListener has returned.
    ui::UIEvent<>::Id id = 0;
    id = button->onClick.AddListener([&] {
        ++first;
        button->onClick.RemoveListener(id);
    });
    button->onClick.AddListener([&] { ++second; });
    button->Click();
    button->Click();
    EXPECT_EQ(first, 1);
    // Both clicks reach the second listener. If the removal shifted the list under the running
    // click, the first click would skip it and the count would be 1.
    EXPECT_EQ(second, 2);
}

TEST_F(ButtonsAndToggles, ToggleGroupKeepsOneOnAndSetIsOnNotifies) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The centres are at x = 100, 300 and 500, which are the points tapped below.
        SceneObject* o =
            MakeImage("T" + std::to_string(i), canvas, {100.f + 200.f * float(i), 100}, {100, 100});
        auto* t = o->AddComponent<ui::Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the toggle
        // reports; "1+" means toggle 1 went on, "1-" that it went off.
        t->onValueChanged.AddListener(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    h.Tap({300, 100});  // T1
    // The group switches the others off before the new one reports.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);

    heard.clear();
    h.Tap({300, 100});  // tapping the one that is on does not switch it off
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(heard.empty());
    group->SetAllowSwitchOff(true);
    h.Tap({300, 100});
    // With switching off allowed, tapping the active toggle leaves the group with none on.
    EXPECT_FALSE(group->AnyTogglesOn());

    toggles[2]->SetInteractable(false);
    h.Tap({500, 100});
    EXPECT_FALSE(toggles[2]->IsOn()) << "taps ignore a non-interactable toggle";
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->IsOn()) << "code does not";
    toggles[2]->SetIsOnWithoutNotify(false);
    // The last entry is still the one from SetIsOn; a notifying call would have added "2-".
    EXPECT_EQ(heard.back(), "2+");
}

TEST_F(ButtonsAndToggles, CheckGraphicShowsWhileOn) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* box = MakeImage("Box", canvas, {100, 100}, {100, 100});
    SceneObject* mark = MakeImage("Mark", box, {50, 50}, {60, 60});
    auto* toggle = box->AddComponent<ui::Toggle>();
    toggle->SetCheckGraphic(mark->GetComponent<ui::Image>());
    // The mark is hidden by a tint alpha of 0 as soon as it is assigned to a toggle that is off.
    // Its object stays active, which is why the tap below can still land on it.
    EXPECT_EQ(mark->GetComponent<ui::Image>()->Tint().a, 0.f);
    h.Tap({100, 100});  // the mark is hit; the click bubbles up to the toggle
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->GetComponent<ui::Image>()->Tint().a, 1.f);
}

}  // namespace
}  // namespace ui_test
