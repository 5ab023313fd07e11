#pragma once
// CarryCasher: a hired transport worker. It keeps the shop supplied by itself: fish from a fish room's
// bucket to the fish's display rack (fish run), fish to a cooking station as ingredients (ingredient
// run), and dishes from a station's output table to the dish's rack (dish run). It picks one job at
// random among those possible at that moment, on a facility no other worker has claimed, and runs it as
// three queued steps: pick up, drop, and the unload check, which takes whatever is left to the trash
// can. With nothing to do it tries again every 3 s. After carry_sleep_time seconds it naps at the
// stage's nap spot once its hands are empty, until the player's otter walks up to it.
//
// The facilities do the handing over while the worker stands in their areas; the worker only walks and
// watches its carry count. Its waits run on the worker itself, so they end with it (a stage unload
// takes them along), and each one ends without effect once the worker has moved on to another job.
//
// Template fields, besides the otter's: "CheckDuration" (the longest wait at a pickup point, seconds).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Game/World/OtterBase.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Routine.h"
#include "engine/rx/Bag.h"
#include "engine/rx/Subscription.h"

class CookStationAccess;
class FacilityComponent;
class FishRoomComponent;
class InGameStage;
class RackComponent;

class CarryCasher : public OtterBase {
  public:
    // How long a rack drop waits, from the start of the step (the walk included), before the unload
    // check takes what is left to the trash can; the content validator holds the stages to it.
    static constexpr float kDropWatchTime = 3.f;

    // ---- template fields ----
    float CheckDuration = 3.f;  // the longest wait at a pickup point, seconds

    // ---- run time ----
    eng::RingQueue<std::function<void()>> WorkActionQueue;  // the steps of the current job not yet started
    float waitdeltime = 0.f;       // time toward the next retry while there is nothing to do
    float sleepdeltime = 0.f;      // time since the last nap began or ended
    bool IsGoingTrashCan = false;  // on the way to the trash can
    bool IsSleepStart = false;     // woken, playing the wake-up animation
    eng::Ref<InGameStage> CurStage;

    CarryCasher();

    // ---- virtual operations ----
    // Set-up when hired (placed at the world origin and activated first); the first job is chosen 1 s
    // later.
    void Init() override;
    // The bucket and the output table hand items over through it.
    void AddFish(FishComponent* fish) override;

    // ---- the job loop ----
    // Chooses a job (or waits in Wait) and starts its first step.
    void StartWork();
    // Collects the possible jobs and starts one drawn at random; false when none is possible.
    bool TargetWorkFacility();
    // Runs the next queued step; with none left, an idle worker chooses its next job.
    void NextWorkAction();
    // The retry timer (per frame): a worker with nothing to do chooses again every 3 s.
    void StartWorkCheck();
    // Whether each job is possible on the facility `facilityidx` (a fish room or a cooking station).
    bool HandleFishDisplay(int32_t facilityidx);
    bool HandleFishCookedDisplay(int32_t facilityidx);
    bool HandleCookedToDisplayCheck(int32_t facilityidx);
    // Each job's start: its conditions are checked again and its steps queued; false when they fail.
    bool StartFishDisplay(int32_t facilityidx);
    bool StartFishCookedDisplay(int32_t facilityidx);
    bool CookedToDisplayStart(int32_t facilityidx);
    // Walks to the trash can, whose area empties the worker's hands; on arrival the queue is emptied and
    // `endAction` runs.
    void GoToTrashCan(std::function<void()> endAction = {});
    // The rig's complete notice: the nap animations chain on, the wake-up ends.
    void HandleEvent(const std::string& animation);
    // At a station drop: the last carried item whose slot at the station is full leaves the worker's
    // hands and goes back to the item pool (the station cannot take it). False when none is blocked.
    bool DropBlockedIngredient(FacilityComponent& station);

    // The cooking stations this worker can read (default: the game's, GameCookStations()); none makes
    // every station job impossible. Tests hand stand-in stations here.
    void SetCookStations(const CookStationAccess* access);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    enum class Job { FishDisplay, FishCookedDisplay, CookedToDisplay };
    struct Candidate {
        Job job;
        int32_t facilityidx;
    };

    bool RunCandidate(const Candidate& candidate);
    // The three steps: fish room → rack, fish room → station, station's table → rack.
    void EnqueueFishDisplayActions(FishRoomComponent* room, RackComponent* rack);
    void EnqueueFishDisplayActions(FishRoomComponent* room, FacilityComponent* station);
    void EnqueueCookDiplayActions(FacilityComponent* station, RackComponent* rack);
    void PickUpAt(eng::SceneObject* point);
    void DropAtRack(RackComponent* rack);
    void DropAtStation(FacilityComponent* station);
    void UnloadCheck();
    // The job is over with empty hands: Wait, standing idle.
    void EndJob();
    void GoToNap();
    void OnNapSpotReached();
    void OnUpgradeBought(int32_t upgradeType);
    // Walking speed: casher_move_speed plus the bought TransportStaffSpeedUp percent of it.
    void ApplySpeed();
    void PostNapNotice();
    void RemoveNapNotice();
    // The fish room that supplies `fishidx` (FishInfo's fish_rack_idx), when it has a fish in its bucket.
    FishRoomComponent* SupplyingRoomWithFish(int32_t fishidx) const;
    InGameStage* Stage() const;
    int32_t CarriedCount() const { return static_cast<int32_t>(GetFishComponentList().size()); }
    bool IsJob(uint32_t job) const { return job == jobSerial; }
    void Unwire();
    // The worker while it exists and is active; the steps and delayed starts do nothing otherwise.
    static CarryCasher* Live(const eng::Ref<CarryCasher>& self);
    static eng::Vec2 Planar(const eng::SceneObject& point);

    // The waits of the steps; each ends without effect once the worker has moved on to another job.
    static eng::Routine CheckWaitProductMax(eng::Ref<CarryCasher> self, uint32_t job);
    static eng::Routine CheckWaitProductNone(eng::Ref<CarryCasher> self, eng::Ref<RackComponent> rack,
                                             uint32_t job);
    static eng::Routine CheckWaitProductNone(eng::Ref<CarryCasher> self, eng::Ref<FacilityComponent> station,
                                             uint32_t job);
    static eng::Routine CheckWaitTrashCan(eng::Ref<CarryCasher> self, uint32_t job);

    const CookStationAccess* cookStations = nullptr;
    bool cookStationsSet = false;
    std::vector<Candidate> candidates;  // scratch of TargetWorkFacility
    // Raised by every job choice and nap: what was waited for on behalf of an earlier job is dropped.
    uint32_t jobSerial = 0;
    eng::rx::Bag disposables;  // upgrade subscriptions of its own; the otter base keeps its own bag
    eng::rx::Subscription animationComplete;
};
