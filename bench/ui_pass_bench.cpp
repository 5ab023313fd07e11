// The UI pass without drawing: the layout and collection walk the event system runs over every canvas
// each frame (EventSystem::UpdateLayout), headless. 20 screen canvases of a panel with eight images, a
// group and a nested canvas every few, and a scroll list of 40 rows laid out by a vertical layout group
// under a size fitter, each row an image with three images in a horizontal group. The UI components sit
// among plain components, as the game's do (an element often carries a behaviour of its own).
// Reports allocations per pass (expected 0) and the elements walked.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/AllocationCounter.h"
#include "support/Least.h"

namespace {

namespace ui = eng::ui;
using eng::SceneObject;
using eng::Vec2;

// A behaviour of the element's own, not a UI component.
class Behaviour : public eng::Component {};

int g_elements = 0;

SceneObject* Element(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<Behaviour>();
    ui::RectAnchors a;
    a.anchorMin = a.anchorMax = {0.f, 0.f};
    a.pivot = {0.5f, 0.5f};
    a.anchoredPosition = center;
    a.sizeDelta = size;
    o->AddComponent<ui::RectTransform>()->SetAnchors(a);
    ++g_elements;
    return o;
}

void Build() {
    for (int c = 0; c < 20; ++c) {
        SceneObject* canvas = SceneObject::Create("Canvas " + std::to_string(c));
        canvas->AddComponent<ui::Canvas>()->SetSortingOrder(c);
        SceneObject* box =
            Element("Panel", canvas, {300.f + float(c % 3) * 240.f, 110.f + float(c) * 85.f}, {520, 160});
        box->AddComponent<ui::Image>()->SetColor({0.2f, 0.4f, 0.8f, 1.f});
        if (c % 4 == 1) box->AddComponent<ui::CanvasGroup>()->SetAlpha(0.6f);
        if (c % 5 == 2) {
            auto* nested = box->AddComponent<ui::Canvas>();
            nested->SetOverrideSorting(true);
            nested->SetSortingOrder(100 - c);
        }
        for (int i = 0; i < 8; ++i)
            Element("Icon", box, {40.f + 60.f * float(i), 80.f}, {48, 48})->AddComponent<ui::Image>();
    }

    SceneObject* listCanvas = SceneObject::Create("List");
    listCanvas->AddComponent<ui::Canvas>()->SetSortingOrder(50);
    SceneObject* view = Element("View", listCanvas, {540, 960}, {720, 800});
    view->AddComponent<ui::Image>()->SetColor({0.f, 0.f, 0.f, 0.5f});
    view->AddComponent<ui::RectMask>();
    SceneObject* content = Element("Content", view, {360, 400}, {720, 10});
    content->AddComponent<ui::VerticalLayoutGroup>()->spacing = 8;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
    for (int r = 0; r < 40; ++r) {
        SceneObject* row = Element("Row", content, {0, 0}, {720, 96});
        row->AddComponent<ui::Image>();
        row->AddComponent<ui::HorizontalLayoutGroup>()->spacing = 12;
        for (int i = 0; i < 3; ++i) Element("Cell", row, {0, 0}, {200, 80})->AddComponent<ui::Image>();
    }
}

void BM_UiPass(benchmark::State& state) {
    eng::Log::SetStderr(false);
    eng::Engine engine({.virtualClock = true, .graphics = false});
    g_elements = 0;
    Build();
    ui::EventSystem& events = ui::EventSystem::Get();
    events.SetReadsInput(false);
    for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60.0);  // wake-up, first layouts

    const uint64_t before = bench_support::AllocationCount();
    int64_t passes = 0;
    for (auto _ : state) {
        events.UpdateLayout();
        ++passes;
    }
    state.counters["allocs_per_pass"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                        static_cast<double>(passes ? passes : 1);
    state.counters["elements"] = g_elements;
}
BENCHMARK(BM_UiPass)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
