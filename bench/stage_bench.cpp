// One frame of the real game on stage 1 as busy as that stage gets, headless on the virtual clock (the
// play-test driver's HeadlessGame): every facility open, every customer the stage can have (its start
// customers and the bought AddCustomer upgrades), every worker hired (fishing, checkout and transport
// workers), warmed up (FullStage::kWarmUpSeconds) until customers walk, shop and queue at the counter
// and every list on the stage has been as full as it gets. A first boot writes that state into the save
// (EverythingBoughtSave); a second boot plays it, so the stage sets itself up as it does for a player who
// has bought everything (autoplay::FullStage, shared with the steady-allocation test). What the set-up
// does between measured stretches (and the frames that takes) is left out of the timing, the frame count
// and the allocation counts.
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
#include <string>
#include <vector>

#include "Game/World/CookedComponent.h"
#include "Game/World/InGameStage.h"
#include "autoplay/FullStage.h"
#include "engine/audio/Audio.h"
#include "support/AllocationCounter.h"
#include "support/HeapAllocationCounter.h"
#include "support/Least.h"

namespace {

using autoplay::FullStage;

constexpr int kRestockEveryFrames = 600;  // 10 game seconds between top-ups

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

enum class Keep {
    RacksFull,     // the racks topped up
    EveryoneBusy,  // the stations' slots topped up, broken stations repaired, napping workers woken
};

void RunStageFrames(benchmark::State& state, bool rendered, Keep keep) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FullStage full(rendered);
    std::string error;
    if (!full.Boot(&error)) return state.SkipWithError(error.c_str());
    autoplay::HeadlessGame& game = full.Game();
    if (rendered && !game.StartDrawing(&error)) return state.SkipWithError(error.c_str());
    InGameStage* stage = &full.Stage();
    StationTally tally;
    // Tops the racks (or the stations) up and runs frames until the pool has handed out every item asked
    // for (it grows when the racks, the buckets and the hands hold more than it has made so far).
    auto restock = [&] {
        tally.Read(*stage);
        if (keep == Keep::RacksFull) {
            FullStage::StockRacks(*stage);
        } else {
            full.TouchBrokenAndNapping();
            tally.Read(*stage);  // the repairs
            FullStage::StockStations(*stage);
        }
        full.RunUntilItemsHandedOut();
    };
    // Racks are filled once workers and customers are out, and again as in the measured stretch so that
    // the pool reaches the size it keeps.
    if (!full.WarmUp(FullStage::kWarmUpSeconds, kRestockEveryFrames, restock))
        return state.SkipWithError("no customer came out during the warm-up");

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
            queued += FullStage::QueuedCustomers(*stage);
            carrying += FullStage::CarryingWorkers(*stage);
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
    state.counters["customers"] = FullStage::ActiveCustomers(*stage);
    state.counters["workers"] = FullStage::HiredWorkers(*stage);
    const int64_t restocks = frames / kRestockEveryFrames;
    state.counters["queued_at_restock"] = restocks > 0
                                              ? static_cast<double>(queued) / static_cast<double>(restocks)
                                              : FullStage::QueuedCustomers(*stage);
    state.counters["carrying"] = restocks > 0 ? static_cast<double>(carrying) / static_cast<double>(restocks)
                                              : FullStage::CarryingWorkers(*stage);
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
