// One frame of the real game on stage 1 as busy as that stage gets, headless on the virtual clock (the
// play-test driver's HeadlessGame): every facility open, every customer the stage can have (its start
// customers and the bought AddCustomer upgrades), every worker hired (fishing, checkout and transport
// workers), warmed up until customers walk, shop and queue at the counter. A first boot writes that
// state into the save (EverythingBoughtSave); a second boot plays it, so the stage sets itself up as it
// does for a player who has bought everything. What the set-up does between measured stretches (and the
// frames that takes) is left out of the timing, the frame count and the allocation counts.
//   BM_StageFrame          one simulation frame, engine graphics off; the racks are kept full through
//                          the item pool and each rack's list, so customers always find what they want
//   BM_StageFrameRendered  the same frame drawn by the offscreen software renderer (540 x 960)
//   BM_StageFrameBusy      one simulation frame with every worker and station busy: the racks are left
//                          to the workers (fishing workers fill the buckets, the transport worker carries
//                          fish and dishes), the stations' ingredient slots are kept full through the
//                          item pool so that they cook without pause and break down, and the player's
//                          otter steps into each broken station's ingredient area and onto each napping
//                          worker, as a player does, so that they go on
// Reports allocs_per_frame (operator new) and heap_allocs_per_frame (every malloc of the process, which
// matters for the rendered one: SDL allocates with malloc), both over steady frames and both meant to be
// 0; dishes_per_minute (cooked over the measured frames), breakdowns, and carrying (transport workers
// holding items, on average at the top-ups).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/World/CarryCasher.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/Consumer.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CookedMaterialComponent.h"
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
#include "support/Least.h"

namespace {

constexpr int32_t kStage = 1;
constexpr uint64_t kSeed = 7;
constexpr double kWarmUpSeconds = 30;     // customers out, through the racks and into the queue
constexpr int kRestockEveryFrames = 600;  // 10 game seconds between top-ups
// Transport workers are hired with the rest.
constexpr bool kHireTransportWorkers = true;
constexpr int kTouchFrames = 3;  // a step of the player's otter into an area and out again, each way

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

// Fills every open station's ingredient slots up to their capacity with their kinds from the item pool.
void StockStations(InGameStage& stage) {
    for (const eng::Ref<CookedComponent>& s : stage.CookComponentList) {
        CookedComponent* station = s.Get();
        if (!station || !station->IsOpenFacility()) continue;
        for (const eng::Ref<CookedMaterialComponent>& m : station->CookedMaterialList) {
            CookedMaterialComponent* slot = m.Get();
            if (!slot || slot->MaxCount <= 0) continue;
            for (int32_t i = slot->MaterialCount(); i < slot->MaxCount; ++i)
                stage.CreateFish(&slot->GetSceneObject(), slot->GetFishIdx(), FishComponent::State::Cook,
                                 [held = eng::Ref<CookedMaterialComponent>(slot)](FishComponent* fish) {
                                     CookedMaterialComponent* target = held.Get();
                                     if (!target || !target->AddMaterial(fish, 0.f)) fish->ClearObj();
                                 });
        }
    }
}

// The player's otter steps into each broken station's ingredient area and onto each napping transport
// worker, and back to where it stood; the frames that takes run here.
void TouchBrokenAndNapping(autoplay::HeadlessGame& game) {
    OtterBase* player = game.Player();
    InGameStage* stage = game.Stage();
    if (!player || !stage) return;
    const eng::Vec3 home = player->GetTransform().Position();
    auto touch = [&](eng::Vec3 at) {
        player->GetTransform().SetPosition(at);
        for (int i = 0; i < kTouchFrames; ++i) game.RunFrame();
        player->GetTransform().SetPosition(home);
        for (int i = 0; i < kTouchFrames; ++i) game.RunFrame();
    };
    for (const eng::Ref<CookedComponent>& s : stage->CookComponentList)
        if (CookedComponent* station = s.Get(); station && station->CurState == CookedComponent::State::Break)
            if (ColActionComponent* area = station->ColAction.Get()) touch(area->GetTransform().Position());
    for (const eng::Ref<OtterBase>& w : stage->activeCashers) {
        auto* worker = dynamic_cast<CarryCasher*>(w.Get());
        if (worker && worker->GetSceneObject().ActiveSelf() &&
            worker->CurState == OtterBase::OtterState::Sleep && !worker->IsSleepStart)
            touch(worker->GetTransform().Position() + eng::Vec3{0.3f, 0.f, 0.f});
    }
}

// Dishes the stations have made and breakdowns, read at each top-up: a station's count since its last
// repair (CurBreakCount) rises with each dish and drops to 0 at its breakdown, which lasts until the
// next top-up at the earliest.
class StationTally {
  public:
    void Read(const InGameStage& stage) {
        since.resize(stage.CookComponentList.size(), 0);
        for (size_t k = 0; k < stage.CookComponentList.size(); ++k) {
            const CookedComponent* station = stage.CookComponentList[k].Get();
            if (!station) continue;
            if (station->CurState == CookedComponent::State::Break) {
                if (since[k] >= 0) {
                    dishes += station->MaxBreakCount - since[k];
                    ++breakdowns;
                }
                since[k] = -1;  // counted; a repair starts it again from 0
            } else {
                dishes += station->CurBreakCount - std::max(since[k], 0);
                since[k] = station->CurBreakCount;
            }
        }
    }
    // From now on only what comes next counts.
    void Restart() { dishes = breakdowns = 0; }
    int64_t dishes = 0;
    int64_t breakdowns = 0;

  private:
    std::vector<int32_t> since;  // per station: its count at the last reading, -1 while broken
};

int CarryingWorkers(const InGameStage& stage) {
    int n = 0;
    for (const eng::Ref<OtterBase>& w : stage.activeCashers)
        if (dynamic_cast<const CarryCasher*>(w.Get()) && w->GetSceneObject().ActiveSelf() &&
            !w->GetFishComponentList().empty())
            ++n;
    return n;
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

enum class Keep {
    RacksFull,     // the racks topped up
    EveryoneBusy,  // the stations' slots topped up, broken stations repaired, napping workers woken
};

void RunStageFrames(benchmark::State& state, bool rendered, Keep keep) {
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
    StationTally tally;
    // Tops the racks (or the stations) up and runs frames until the pool has handed out every item asked
    // for (it grows when the racks, the buckets and the hands hold more than it has made so far).
    auto restock = [&] {
        tally.Read(*stage);
        if (keep == Keep::RacksFull) {
            StockRacks(*stage);
        } else {
            TouchBrokenAndNapping(game);
            tally.Read(*stage);  // the repairs
            StockStations(*stage);
        }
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

    tally.Read(*stage);
    tally.Restart();
    uint64_t excluded = 0, heapExcluded = 0;
    const uint64_t before = bench_support::AllocationCount();
    const uint64_t heapBefore = bench_support::HeapAllocationCount();
    int64_t frames = 0;
    int queued = 0;
    int carrying = 0;
    for (auto _ : state) {
        game.RunFrame();
        ++frames;
        if (frames % kRestockEveryFrames == 0) {
            state.PauseTiming();
            queued += QueuedCustomers(*stage);
            carrying += CarryingWorkers(*stage);
            const uint64_t a = bench_support::AllocationCount(), h = bench_support::HeapAllocationCount();
            restock();
            excluded += bench_support::AllocationCount() - a;
            heapExcluded += bench_support::HeapAllocationCount() - h;
            state.ResumeTiming();
        }
    }
    tally.Read(*stage);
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
    const int64_t restocks = frames / kRestockEveryFrames;
    state.counters["queued_at_restock"] =
        restocks > 0 ? static_cast<double>(queued) / static_cast<double>(restocks) : QueuedCustomers(*stage);
    state.counters["carrying"] = restocks > 0 ? static_cast<double>(carrying) / static_cast<double>(restocks)
                                              : CarryingWorkers(*stage);
    state.counters["dishes_per_minute"] = static_cast<double>(tally.dishes) * 3600.0 / n;
    state.counters["breakdowns"] = static_cast<double>(tally.breakdowns);
}

// Each case runs five times (every run boots anew); the report gives the mean, median, spread and least.
constexpr int kRepetitions = 5;

void BM_StageFrame(benchmark::State& state) {
    RunStageFrames(state, false, Keep::RacksFull);
    eng::audio::Audio::Close();
}
BENCHMARK(BM_StageFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

void BM_StageFrameRendered(benchmark::State& state) {
    RunStageFrames(state, true, Keep::RacksFull);
    eng::audio::Audio::Close();
}
BENCHMARK(BM_StageFrameRendered)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

void BM_StageFrameBusy(benchmark::State& state) {
    RunStageFrames(state, false, Keep::EveryoneBusy);
    eng::audio::Audio::Close();
}
// Five game minutes: several breakdowns and naps (a worker naps 90 s after its last one).
BENCHMARK(BM_StageFrameBusy)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(18000)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min", bench_support::Least);

}  // namespace
