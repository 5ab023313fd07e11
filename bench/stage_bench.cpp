// One frame of the real game on stage 1 as busy as that stage gets, headless on the virtual clock (the
// play-test driver's HeadlessGame): every facility open, every customer the stage can have (its start
// customers and the bought AddCustomer upgrades), every worker kind that works hired (fishing and
// checkout workers), warmed up until customers walk, shop and queue at the counter. A first boot writes
// that state into the save (records opened, upgrades bought); a second boot plays it, so the stage sets
// itself up as it does for a player who has bought everything. Racks are stocked through the item pool
// and each rack's list, since no one carries fish to them in this set-up; the top-ups between measured
// stretches (and the frames that deliver their items, when the pool has to grow) are left out of the
// timing, the frame count and the allocation counts.
//   BM_StageFrame          one simulation frame, engine graphics off
//   BM_StageFrameRendered  the same frame drawn by the offscreen software renderer (540 x 960)
// Reports allocs_per_frame (operator new) and heap_allocs_per_frame (every malloc of the process, which
// matters for the rendered one: SDL allocates with malloc), both over steady frames; both meant to be 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/World/Consumer.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/RackComponent.h"
#include "autoplay/EverythingBoughtSave.h"
#include "autoplay/HeadlessGame.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/BenchRenderer.h"
#include "support/HeapAllocationCounter.h"

namespace {

constexpr int32_t kStage = 1;
constexpr uint64_t kSeed = 7;
constexpr double kWarmUpSeconds = 30;     // customers out, through the racks and into the queue
constexpr int kRestockEveryFrames = 600;  // 10 game seconds between top-ups
// Transport workers are hired with the rest (their station jobs wait for the cooking stations).
constexpr bool kHireTransportWorkers = true;

// An empty data folder, removed with it.
class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "otter-stage-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDataFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

autoplay::HeadlessGame::Settings GameSettings(const std::string& dataDir, bool drawable) {
    return {.assetsDir = bench_support::BenchRenderer::AssetsDir(),
            .dataDir = dataDir,
            .stage = kStage,
            .seed = kSeed,
            .drawable = drawable};
}

// Fills every open rack up to its capacity with its own kind from the stage's item pool.
void StockRacks(InGameStage& stage) {
    for (const eng::Ref<RackComponent>& r : stage.RackComponentList) {
        RackComponent* rack = r.Get();
        if (!rack || !rack->IsOpenFacility()) continue;
        const int32_t missing =
            rack->CapacityMaxCount - static_cast<int32_t>(rack->FishComponentList.Count());
        for (int32_t i = 0; i < missing; ++i)
            stage.CreateFish(&rack->GetSceneObject(), static_cast<int32_t>(rack->FishTypeIdx),
                             FishComponent::State::Rack,
                             [held = eng::Ref<RackComponent>(rack)](FishComponent* fish) {
                                 RackComponent* target = held.Get();
                                 if (!target) return;
                                 target->FishComponentList.Add(eng::Ref<FishComponent>(fish));
                                 auto& count = target->GetFacilityData()->CapacityCountProperty;
                                 count.SetValue(count.Value() + 1);
                             });
    }
}

int ActiveCustomers(const InGameStage& stage) {
    int n = 0;
    for (const eng::Ref<Consumer>& c : stage.activeConsumerObjs)
        if (c && c->GetSceneObject().ActiveSelf()) ++n;
    return n;
}

int HiredWorkers(const InGameStage& stage) {
    int n = 0;
    for (const eng::Ref<OtterBase>& w : stage.activeCashers)
        if (w && w->GetSceneObject().ActiveSelf()) ++n;
    return n;
}

int QueuedCustomers(const InGameStage& stage) {
    int n = 0;
    for (const eng::Ref<Consumer>& c : stage.activeConsumerObjs)
        if (c && c->GetSceneObject().ActiveSelf() && c->IsArrivedCounter) ++n;
    return n;
}

void RunStageFrames(benchmark::State& state, bool rendered) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDataFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("no temporary data folder");
    std::string error;
    if (autoplay::WriteEverythingBoughtSave(GameSettings(folder.Path(), false), kHireTransportWorkers,
                                            &error) != autoplay::HeadlessGame::Booted::Playable)
        return state.SkipWithError(error.c_str());

    autoplay::HeadlessGame::Settings settings = GameSettings(folder.Path(), rendered);
    settings.playSavedGame = true;
    autoplay::HeadlessGame game(settings);
    if (game.Boot(&error) != autoplay::HeadlessGame::Booted::Playable)
        return state.SkipWithError(error.c_str());
    if (rendered && !game.StartDrawing(&error)) return state.SkipWithError(error.c_str());
    InGameStage* stage = game.Stage();
    // Tops the racks up and runs frames until the pool has handed out every item asked for (it grows
    // when the racks, the buckets and the customers' hands hold more than it has made so far).
    auto restock = [&] {
        StockRacks(*stage);
        for (int i = 0; i < 600 && stage->FishPool.WaitingCount() > 0; ++i) game.RunFrame();
    };
    const double warmUpEnd = game.Seconds() + kWarmUpSeconds;
    int64_t warmUpFrames = 0;
    bool stocked = false;
    while (game.Seconds() < warmUpEnd) {
        game.RunFrame();
        // Once the delayed start has run (workers and customers out), racks are filled, and again as
        // in the measured stretch so that the pool reaches the size it keeps.
        if (stocked ? ++warmUpFrames % kRestockEveryFrames == 0 : ActiveCustomers(*stage) > 0) {
            restock();
            stocked = true;
        }
    }
    if (ActiveCustomers(*stage) == 0) return state.SkipWithError("no customer came out during the warm-up");

    uint64_t excluded = 0, heapExcluded = 0;
    const uint64_t before = bench_support::AllocationCount();
    const uint64_t heapBefore = bench_support::HeapAllocationCount();
    int64_t frames = 0;
    int queued = 0;
    for (auto _ : state) {
        game.RunFrame();
        ++frames;
        if (frames % kRestockEveryFrames == 0) {
            state.PauseTiming();
            queued += QueuedCustomers(*stage);
            const uint64_t a = bench_support::AllocationCount(), h = bench_support::HeapAllocationCount();
            restock();
            excluded += bench_support::AllocationCount() - a;
            heapExcluded += bench_support::HeapAllocationCount() - h;
            state.ResumeTiming();
        }
    }
    // Read both before adding counters: that allocates.
    const double allocations = static_cast<double>(bench_support::AllocationCount() - before - excluded);
    const double heapAllocations =
        static_cast<double>(bench_support::HeapAllocationCount() - heapBefore - heapExcluded);
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = allocations / n;
    // Both benchmarks carry both counters: the CSV report needs the same columns in every row.
    state.counters["heap_allocs_per_frame"] = heapAllocations / n;
    state.counters["customers"] = ActiveCustomers(*stage);
    state.counters["workers"] = HiredWorkers(*stage);
    state.counters["queued_at_restock"] =
        frames >= kRestockEveryFrames
            ? static_cast<double>(queued) / static_cast<double>(frames / kRestockEveryFrames)
            : QueuedCustomers(*stage);
}

void BM_StageFrame(benchmark::State& state) {
    RunStageFrames(state, false);
    eng::audio::Audio::Close();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_StageFrameRendered(benchmark::State& state) {
    RunStageFrames(state, true);
    eng::audio::Audio::Close();
}
BENCHMARK(BM_StageFrameRendered)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
