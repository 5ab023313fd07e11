#pragma once
// Small fixture for UI tests: a virtual-clock engine, the UI components registered, a 1080 x 1920 view,
// four sorting layers, and helpers that build canvases and elements and send single pointer events
// through the event system's test entry.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>
#include "engine/assets/LayersFile.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISpace.h"
#include "support/Harness.h"

namespace ui_test {

using eng::SceneObject;
using eng::Vec2;
namespace ui = eng::ui;

class UIFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::RegisterUIComponents();
        ui::SetViewSizeOverride({1080.f, 1920.f});
        std::string error;
        ASSERT_TRUE(eng::LayersFile::Apply(
            nlohmann::json::parse(R"({"sortingLayers": ["Default", "Page", "Popup", "Top"]})"), "layers.json",
            &error))
            << error;
    }
    void TearDown() override {
        ui::SetViewSizeOverride({});
        eng::Layers::ResetToDefaults();
    }

    static ui::EventSystem& Events() { return ui::EventSystem::Get(); }

    // A root screen canvas.
    static SceneObject* MakeCanvas(const std::string& name, const std::string& layer = "Default",
                                   int order = 0) {
        SceneObject* o = SceneObject::Create(name);
        auto* c = o->AddComponent<ui::Canvas>();
        c->SetSortingLayerName(layer);
        c->SetSortingOrder(order);
        return o;
    }

    // An element whose centre sits at `center` of its parent's rect measured from the parent's
    // bottom-left (canvas units), `size` big.
    static SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<ui::RectTransform>();
        ui::RectAnchors a;
        a.anchorMin = a.anchorMax = {0.f, 0.f};
        a.pivot = {0.5f, 0.5f};
        a.anchoredPosition = center;
        a.sizeDelta = size;
        rt->SetAnchors(a);
        return o;
    }

    static SceneObject* MakeImage(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size) {
        SceneObject* o = MakeRect(name, parent, center, size);
        o->AddComponent<ui::Image>();
        return o;
    }

    // One pointer event, delivered now, for checks event by event. Taps and drags as a player makes them
    // go through the input module: h.Tap, h.Drag.
    static void Send(ui::PointerPhase phase, Vec2 at, int id = 0) {
        Events().ProcessPointer({id, phase, at});
    }

    // Names of the objects hit at `at`, topmost first.
    static std::vector<std::string> HitNames(Vec2 at) {
        std::vector<ui::RaycastHit> hits;
        Events().RaycastAll(at, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.object ? h.object->Name() : "?");
        return names;
    }

    testing_support::Harness h;
};

}  // namespace ui_test
