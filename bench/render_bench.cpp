// One rendered frame in the software renderer at 540 x 960 (the window size; 1080 x 1920 logical):
// 300 world sprites from an atlas (y-sorted, moving) and 50 texts (en/ko/ja with emoji) of the HUD.
// Reports allocations per steady frame, expected 0 (layouts and glyph textures are cached; the software
// renderer keeps its scratch surfaces): allocs_per_frame counts operator new, heap_allocs_per_frame every
// malloc of the process (SDL's included).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/AllocationCounter.h"
#include "support/BenchRenderer.h"
#include "support/HeapAllocationCounter.h"
#include "support/Least.h"

namespace {

// Submits the HUD texts every frame, as the UI does.
class HudTexts : public eng::gfx::DrawSource {
  public:
    HudTexts() {
        const char* samples[] = {"Gold 12,345", "골드 12,345 🪙", "ゴールド 12,345", "Upgrade ⬆️",
                                 "물고기 잡기 🐟"};
        for (int i = 0; i < 50; ++i) texts_.push_back(std::string(samples[i % 5]) + " #" + std::to_string(i));
        style_.sizePx = 36;
    }
    void SubmitDraws(eng::gfx::Renderer& r) override {
        for (size_t i = 0; i < texts_.size(); ++i) {
            const float x = 20.f + static_cast<float>(i % 2) * 520.f,
                        y = 1860.f - static_cast<float>(i / 2) * 70.f;
            r.SubmitText(texts_[i], style_, {x, y, 500, 60}, {1, static_cast<int>(i)},
                         eng::gfx::Space::Screen);
        }
    }

  private:
    std::vector<std::string> texts_;
    eng::gfx::TextStyle style_;
};

void BM_RenderFrame(benchmark::State& state) {
    HudTexts hud;  // outlives the renderer that draws it
    bench_support::BenchRenderer bench;
    if (!bench.Ok()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    bench.GetRenderer().AddDrawSource(&hud);

    eng::gfx::SpriteAtlas atlas;
    atlas.LoadRecipes(nlohmann::json::parse(R"({
        "Fish": {"emoji": "🐟", "size": [96, 96]},
        "Crab": {"emoji": "🦀", "size": [96, 96]},
        "Tile": {"shape": "roundrect", "color": "#C9A27E", "radius": 12, "size": [96, 96]},
        "Dot":  {"shape": "circle", "color": "#FFFFFF", "size": [48, 48]}})"),
                      "bench", "");
    const char* names[] = {"Fish", "Crab", "Tile", "Dot"};
    auto* cam = eng::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::gfx::Camera>()->SetOrthographicSize(9.6f);
    std::vector<eng::SceneObject*> movers;
    for (int i = 0; i < 300; ++i) {
        auto* o = eng::SceneObject::Create("Sprite");
        o->GetTransform().SetPosition(
            {-5.f + static_cast<float>(i % 20) * 0.5f, -9.f + static_cast<float>(i / 20) * 1.2f, 0});
        o->AddComponent<eng::gfx::SpriteRenderer>()->SetSprite(atlas.Find(names[i % 4]));
        movers.push_back(o);
    }
    bench.RunFrames(5);  // warm up: uploads, layouts, buffers
    bench.SaveFrameIfAsked("render");

    uint64_t before = bench_support::AllocationCount();
    const uint64_t heapBefore = bench_support::HeapAllocationCount();
    int64_t frames = 0;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (size_t i = 0; i < movers.size(); i += 7) {  // some walk about: y-sorting changes
            eng::Vec3 p = movers[i]->GetTransform().Position();
            movers[i]->GetTransform().SetPosition({p.x, p.y + (i % 2 ? 0.01f : -0.01f), 0});
        }
        bench.RunFrames(1);
        ++frames;
    }
    // Read both before adding counters: that allocates.
    const double allocations = static_cast<double>(bench_support::AllocationCount() - before);
    const double heapAllocations = static_cast<double>(bench_support::HeapAllocationCount() - heapBefore);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames ? frames : 1);
    state.counters["heap_allocs_per_frame"] = heapAllocations / static_cast<double>(frames ? frames : 1);
    state.counters["items_per_frame"] = 300 + 50;
}
// Five runs; the report gives the mean, median, spread and least.
BENCHMARK(BM_RenderFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
