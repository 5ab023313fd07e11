// One UI-heavy frame in the software renderer at 540 x 960 (1080 x 1920 logical): 20 screen canvases of
// nested images (sliced panels, simple icons, radial and bar fills, solid and textured), a few nested
// canvases sorting themselves and groups fading, 50 texts (plain, rich, Korean, Japanese, emoji, wrapped)
// and a masked scroll list of 30 rows being dragged up and down. Layout, event routing, canvas submission
// and the renderer's drawing all run as in the game (Engine::Tick).
// Reports allocations per steady frame: allocs_per_frame counts operator new, heap_allocs_per_frame every
// malloc of the process (SDL's included). Both expected 0.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/SceneObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "support/AllocationCounter.h"
#include "support/BenchRenderer.h"
#include "support/HeapAllocationCounter.h"
#include "support/Least.h"

namespace {

namespace ui = eng::ui;
using eng::SceneObject;
using eng::Vec2;

// An element centred at `center` of its parent's rect (from the parent's bottom-left), `size` big.
SceneObject* Element(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    ui::RectAnchors a;
    a.anchorMin = a.anchorMax = {0.f, 0.f};
    a.pivot = {0.5f, 0.5f};
    a.anchoredPosition = center;
    a.sizeDelta = size;
    o->AddComponent<ui::RectTransform>()->SetAnchors(a);
    return o;
}

ui::Image* AddImage(SceneObject* parent, Vec2 center, Vec2 size, const eng::gfx::SpritePtr& sprite,
                    ui::ImageType type) {
    auto* image = Element("Image", parent, center, size)->AddComponent<ui::Image>();
    if (sprite) image->SetSprite(sprite);
    image->SetType(type);
    return image;
}

struct Scene {
    eng::gfx::SpriteAtlas atlas;
    std::vector<ui::Image*> timers;  // radial fills ticking every frame
    int graphics = 0;
    int texts = 0;
};

void Build(Scene& scene) {
    scene.atlas.LoadRecipes(nlohmann::json::parse(R"({
        "Panel": {"shape": "roundrect", "color": "#3A7BD5", "radius": 16, "size": [96, 96], "border": [24, 24, 24, 24]},
        "Fish":  {"emoji": "🐟", "size": [96, 96]},
        "Coin":  {"emoji": "🪙", "size": [64, 64]},
        "Dot":   {"shape": "circle", "color": "#FFCC00", "size": [48, 48]}})"),
                            "ui_render_bench", "");
    const eng::gfx::SpritePtr panel = scene.atlas.Find("Panel"), fish = scene.atlas.Find("Fish");
    const eng::gfx::SpritePtr coin = scene.atlas.Find("Coin"), dot = scene.atlas.Find("Dot");
    const char* labels[] = {"Gold 12,345", "골드 12,345 🪙", "ゴールド 12,345",
                            "<color=#FFCC00>+12</color> gold <size=48>!</size>",
                            "물고기 잡기 🐟 <color=#FF0000>NEW</color>"};

    for (int c = 0; c < 20; ++c) {
        SceneObject* canvas = SceneObject::Create("Canvas " + std::to_string(c));
        canvas->AddComponent<ui::Canvas>()->SetSortingOrder(c);
        SceneObject* box =
            Element("Panel", canvas, {300.f + float(c % 3) * 240.f, 110.f + float(c) * 85.f}, {520, 160});
        auto* boxImage = box->AddComponent<ui::Image>();
        boxImage->SetSprite(panel);
        boxImage->SetType(ui::ImageType::Sliced);
        if (c % 4 == 1) box->AddComponent<ui::CanvasGroup>()->SetAlpha(0.6f);
        if (c % 5 == 2) {  // a nested canvas sorting itself above the rest
            auto* nested = box->AddComponent<ui::Canvas>();
            nested->SetOverrideSorting(true);
            nested->SetSortingOrder(100 - c);
        }
        AddImage(box, {60, 80}, {96, 96}, fish, ui::ImageType::Simple)->SetPreserveAspect(c % 2 == 0);
        AddImage(box, {150, 40}, {48, 48}, coin, ui::ImageType::Simple);
        ui::Image* timer = AddImage(box, {460, 80}, {80, 80}, dot, ui::ImageType::Filled);
        timer->SetFillMethod(ui::FillMethod::Radial360);
        scene.timers.push_back(timer);
        ui::Image* solid = AddImage(box, {380, 40}, {50, 50}, nullptr, ui::ImageType::Filled);
        solid->SetFillMethod(ui::FillMethod::Radial360);
        solid->SetFillAmount(0.15f + 0.2f * float(c % 4));
        solid->SetColor({0.3f, 1.f, 0.5f, c % 2 ? 0.5f : 1.f});
        AddImage(box, {260, 14}, {420, 16}, nullptr, ui::ImageType::Filled)
            ->SetFillAmount(float(c % 10) / 10.f);
        AddImage(box, {260, 146}, {420, 16}, panel, ui::ImageType::Filled)->SetFillAmount(float(c % 7) / 7.f);
        auto* label = Element("Label", box, {270, 90}, {300, 100})->AddComponent<ui::Text>();
        label->SetText(labels[c % 5]);
        label->SetFontSize(34);
        label->SetAlignment(c % 2 ? ui::TextAnchor::MiddleCenter : ui::TextAnchor::UpperLeft);
        scene.graphics += 8;
        scene.texts += 1;
    }

    SceneObject* listCanvas = SceneObject::Create("List");
    listCanvas->AddComponent<ui::Canvas>()->SetSortingOrder(50);
    SceneObject* view = Element("View", listCanvas, {540, 960}, {720, 800});
    view->AddComponent<ui::Image>()->SetColor({0.f, 0.f, 0.f, 0.5f});
    view->AddComponent<ui::RectMask>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    SceneObject* content = Element("Content", view, {360, 400}, {720, 10});
    content->AddComponent<ui::VerticalLayoutGroup>()->spacing = 8;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    scene.graphics += 1;
    for (int i = 0; i < 30; ++i) {
        SceneObject* row = Element("Row", content, {0, 0}, {720, 96});
        auto* rowImage = row->AddComponent<ui::Image>();
        rowImage->SetSprite(panel);
        rowImage->SetType(ui::ImageType::Sliced);
        auto* text = Element("Name", row, {360, 48}, {660, 84})->AddComponent<ui::Text>();
        text->SetText(labels[(i + 2) % 5] + std::string(" #") + std::to_string(i));
        text->SetFontSize(30);
        text->SetWrap(i % 3 == 0);
        scene.graphics += 2;
        scene.texts += 1;
    }
}

// A finger dragging the list up for a few frames, lifting, then down, over and over.
void Drag(ui::EventSystem& events, int frame) {
    const int step = frame % 16;
    const float y = 900.f + (step < 8 ? 12.f * float(step) : 12.f * float(16 - step));
    const ui::PointerPhase phase = step % 8 == 0   ? ui::PointerPhase::Down
                                   : step % 8 == 7 ? ui::PointerPhase::Up
                                                   : ui::PointerPhase::Move;
    events.InjectPointer({0, phase, {540.f, y}});
}

void BM_UiRenderFrame(benchmark::State& state) {
    bench_support::BenchRenderer bench;
    if (!bench.Ok()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    ui::RegisterUIComponents();
    Scene scene;
    Build(scene);
    ui::EventSystem& events = ui::EventSystem::Get();
    events.SetReadsInput(false);

    int frame = 0;
    auto step = [&] {
        Drag(events, frame);
        for (size_t t = 0; t < scene.timers.size(); ++t)
            scene.timers[t]->SetFillAmount(float((frame + static_cast<int>(t)) % 32) / 32.f);
        bench.RunFrames(1);
        ++frame;
    };
    for (int i = 0; i < 64; ++i) step();  // warm up: uploads, layouts, glyphs, scratch surfaces
    bench.SaveFrameIfAsked("ui_render");

    const uint64_t before = bench_support::AllocationCount();
    const uint64_t heapBefore = bench_support::HeapAllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    // Read both before adding counters: that allocates.
    const double allocations = static_cast<double>(bench_support::AllocationCount() - before);
    const double heapAllocations = static_cast<double>(bench_support::HeapAllocationCount() - heapBefore);
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = allocations / n;
    state.counters["heap_allocs_per_frame"] = heapAllocations / n;
    state.counters["graphics"] = scene.graphics;
    state.counters["texts"] = scene.texts;
}
// Five runs; the report gives the mean, median, spread and least.
BENCHMARK(BM_UiRenderFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
