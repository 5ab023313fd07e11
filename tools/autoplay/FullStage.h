#pragma once
// Stage 1 as busy as it gets, headless on the virtual clock, for measurements (the stage benchmark and
// the steady-allocation test): every facility open, every customer the stage can have (its start
// customers and the bought AddCustomer upgrades), every worker hired. A first boot writes that state into
// the save (EverythingBoughtSave) in a temporary data folder; a second boot plays it, so the stage sets
// itself up as it does for a player who has bought everything.
//
//     FullStage full(/*drawable=*/false);
//     if (!full.Boot(&error)) ...
//     full.WarmUp(FullStage::kWarmUpSeconds, 600, [&] {
//         FullStage::StockRacks(full.Stage());
//         full.RunUntilItemsHandedOut();
//     });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "autoplay/HeadlessGame.h"

class InGameStage;

namespace autoplay {

class FullStage {
  public:
    static constexpr int32_t kStage = 1;
    static constexpr uint64_t kSeed = 7;
    // Game seconds of warm-up before measuring: long enough that every list, pool and holder on the
    // stage has been as full as it gets (the last first-time growths come about 90 s in).
    static constexpr double kWarmUpSeconds = 120;

    explicit FullStage(bool drawable);
    ~FullStage();
    FullStage(const FullStage&) = delete;
    FullStage& operator=(const FullStage&) = delete;

    // Writes the save and boots the game on it; false with the reason in `error` otherwise.
    bool Boot(std::string* error);
    HeadlessGame& Game() { return *game; }
    InGameStage& Stage() const;

    // Runs `seconds` of game time. Once the delayed start has run (workers and customers out) it calls
    // `restock`, and again every `restockEveryFrames` frames, so that the pools reach the size they keep.
    // False when no customer came out.
    bool WarmUp(double seconds, int restockEveryFrames, const std::function<void()>& restock);
    // Runs frames (at most 600) until the item pool has handed out every item asked for.
    void RunUntilItemsHandedOut();

    // Fills every open rack up to its capacity with its own kind from the stage's item pool.
    static void StockRacks(InGameStage& stage);
    // Fills every open station's ingredient slots up to their capacity from the item pool.
    static void StockStations(InGameStage& stage);
    // The player's otter steps into each broken station's ingredient area and onto each napping transport
    // worker, and back to where it stood, as a player does so that they go on; the frames that takes run.
    void TouchBrokenAndNapping();

    static int ActiveCustomers(const InGameStage& stage);
    static int HiredWorkers(const InGameStage& stage);
    static int QueuedCustomers(const InGameStage& stage);
    static int CarryingWorkers(const InGameStage& stage);

  private:
    class DataFolder;
    std::unique_ptr<DataFolder> folder;
    bool drawable;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace autoplay
