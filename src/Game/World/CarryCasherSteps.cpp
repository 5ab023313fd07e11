/*
 * Carries out a job as queued steps: fetch, deliver, then deal with what is left. A step usually
 * starts a walk and a routine that looks at the carry count once a frame; when its condition is
 * met the routine calls NextWorkAction, which takes the next step from the queue. Each routine
 * keeps the jobSerial it began with and gives up once the number has changed, so an old wait
 * cannot push a newer job forward. The last step ends the job if the hands are empty and otherwise
 * sends the worker to the trash can.
 */
#include "Game/World/CarryCasher.h"

#include <optional>

#include "Game/World/CookStationAccess.h"
#include "Game/World/FishComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/RackComponent.h"
#include "Game/World/TrashCanComponent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

// The three steps of a transport worker's job and their waits.

namespace {

constexpr float kUnloadWait = 1.f;  // what the unload check still waits before the trash can

}  // namespace

// The steps run seconds after they are queued, so they hold Refs instead of pointers and look each
// object up when their turn comes. A room that has gone by then gives PickUpAt a null point, which
// drops the job.
void CarryCasher::EnqueueFishDisplayActions(FishRoomComponent* room, RackComponent* rack) {
    const eng::Ref<CarryCasher> self(this);
    const eng::Ref<FishRoomComponent> from(room);
    const eng::Ref<RackComponent> to(rack);
    WorkActionQueue.emplace_back([self, from] {
        if (CarryCasher* worker = Live(self))
            worker->PickUpAt(from ? from->GetBucketCarryCasherTr() : nullptr);
    });
    WorkActionQueue.emplace_back([self, to] {
        if (CarryCasher* worker = Live(self)) worker->DropAtRack(to.Get());
    });
    WorkActionQueue.emplace_back([self] {
        if (CarryCasher* worker = Live(self)) worker->UnloadCheck();
    });
}

// Differs from the rack run in its middle step only: the station's watch has no time limit, while
// the rack's has.
void CarryCasher::EnqueueFishDisplayActions(FishRoomComponent* room, FacilityComponent* station) {
    const eng::Ref<CarryCasher> self(this);
    const eng::Ref<FishRoomComponent> from(room);
    const eng::Ref<FacilityComponent> to(station);
    WorkActionQueue.emplace_back([self, from] {
        if (CarryCasher* worker = Live(self))
            worker->PickUpAt(from ? from->GetBucketCarryCasherTr() : nullptr);
    });
    WorkActionQueue.emplace_back([self, to] {
        if (CarryCasher* worker = Live(self)) worker->DropAtStation(to.Get());
    });
    WorkActionQueue.emplace_back([self] {
        if (CarryCasher* worker = Live(self)) worker->UnloadCheck();
    });
}

void CarryCasher::EnqueueCookDiplayActions(FacilityComponent* station, RackComponent* rack) {
    const eng::Ref<CarryCasher> self(this);
    const eng::Ref<FacilityComponent> from(station);
    const eng::Ref<RackComponent> to(rack);
    WorkActionQueue.emplace_back([self, from] {
        CarryCasher* worker = Live(self);
        if (!worker) return;
        // The pickup point is asked for when the step runs, not when it is queued. A station that
        // is gone or cannot be read ends the job through the null point.
        FacilityComponent* at = from.Get();
        const std::optional<CookStationView> view =
            at && worker->cookStations ? worker->cookStations->Read(*at) : std::nullopt;
        worker->PickUpAt(view ? view->dishPickup : nullptr);
    });
    WorkActionQueue.emplace_back([self, to] {
        if (CarryCasher* worker = Live(self)) worker->DropAtRack(to.Get());
    });
    WorkActionQueue.emplace_back([self] {
        if (CarryCasher* worker = Live(self)) worker->UnloadCheck();
    });
}

void CarryCasher::PickUpAt(eng::SceneObject* point) {
    if (!point) {
        eng::Log::Warningf("CarryCasher '{}': the job's pickup point is missing; the job is dropped", Name());
        // The drop and unload steps must go too, or they would stay queued for a job that has
        // ended. EndJob puts the worker into Wait, so the retry timer finds it new work.
        WorkActionQueue.clear();
        EndJob();
        return;
    }
    const eng::Ref<CarryCasher> self(this);
    // Copied before the walk: if the worker has taken another job by the time it arrives, the
    // numbers differ and no wait is started.
    const uint32_t job = jobSerial;
    RedirectWalk(Planar(*point), [self, job] {
        if (CarryCasher* worker = self.Get(); worker && worker->IsJob(job))
            worker->StartRoutine(CheckWaitProductMax(self, job));
    });
}

// Starts on arrival, so the walk does not use up CheckDuration. It ends with full hands or when
// the time is over, even if nothing was picked up; the drop watch then sees empty hands and passes
// on at once.
eng::Routine CarryCasher::CheckWaitProductMax(eng::Ref<CarryCasher> self, uint32_t job) {
    float waited = 0.f;
    while (true) {
        // Fetched again after each frame, because the worker may have been destroyed while the
        // routine was suspended.
        CarryCasher* worker = self.Get();
        if (!worker || !worker->IsJob(job)) co_return;
        if (waited >= worker->CheckDuration || worker->IsMaxFishCheck()) break;
        co_await eng::NextFrame();
        waited += eng::Time::DeltaTime();
    }
    // Nothing is awaited between the check in the loop and this call, so the worker is still
    // there.
    self.Get()->NextWorkAction();
}

void CarryCasher::DropAtRack(RackComponent* rack) {
    // The watch starts with the walk, not at the arrival.
    if (eng::SceneObject* spot = rack ? rack->GetCarryCasherWaitTr(&GetSceneObject()) : nullptr)
        RedirectWalk(Planar(*spot));
    StartRoutine(CheckWaitProductNone(eng::Ref<CarryCasher>(this), eng::Ref<RackComponent>(rack), jobSerial));
}

// Ends when the hands are empty, when the rack is gone or full, or when kDropWatchTime has passed.
// As the walk counts, a worker that needs 2 s to get there has 1 s left at the rack.
eng::Routine CarryCasher::CheckWaitProductNone(eng::Ref<CarryCasher> self, eng::Ref<RackComponent> rack,
                                               uint32_t job) {
    float waited = 0.f;
    while (true) {
        CarryCasher* worker = self.Get();
        if (!worker || !worker->IsJob(job)) co_return;
        RackComponent* r = rack.Get();
        if (worker->CarriedCount() == 0 || !r || r->IsMaxCountCheck()) break;
        if (waited >= kDropWatchTime) {
            eng::Log::Infof("[CarryCasher] CheckWaitProductNone running, FishCount: {}",
                            worker->CarriedCount());
            break;
        }
        co_await eng::NextFrame();
        waited += eng::Time::DeltaTime();
    }
    self.Get()->NextWorkAction();
}

void CarryCasher::DropAtStation(FacilityComponent* station) {
    const std::optional<CookStationView> view =
        station && cookStations ? cookStations->Read(*station) : std::nullopt;
    // Without a drop point the worker stays where it is, and the watch below starts all the same.
    if (view && view->ingredientDrop) RedirectWalk(Planar(*view->ingredientDrop));
    StartRoutine(
        CheckWaitProductNone(eng::Ref<CarryCasher>(this), eng::Ref<FacilityComponent>(station), jobSerial));
}

eng::Routine CarryCasher::CheckWaitProductNone(eng::Ref<CarryCasher> self,
                                               eng::Ref<FacilityComponent> station, uint32_t job) {
    CarryCasher* worker = self.Get();
    if (!worker) co_return;
    if (worker->CarriedCount() == 0) {
        worker->NextWorkAction();
        co_return;
    }
    // Asked once, before the loop, and it takes away one item at most. Of 3 items with one
    // blocked, 2 remain; the next step is the unload check, which gives them 1 s before the trash
    // can.
    if (FacilityComponent* at = station.Get(); at && worker->DropBlockedIngredient(*at)) {
        worker->NextWorkAction();
        co_return;
    }
    // No time limit: the station puts a worker standing there with items into Wait in every frame, so
    // its retry timer moves it on, and this watch then ends with that job change.
    while (true) {
        co_await eng::NextFrame();
        worker = self.Get();
        if (!worker || !worker->IsJob(job)) co_return;
        if (worker->CarriedCount() == 0) break;
    }
    worker->NextWorkAction();
    eng::Log::Infof("[CarryCasher] CheckWaitProductNone running, FishCount: {}", worker->CarriedCount());
}

bool CarryCasher::DropBlockedIngredient(FacilityComponent& station) {
    if (!cookStations) return false;
    const std::vector<eng::Ref<FishComponent>>& load = GetFishComponentList();
    // Searches from the end of the list, so of several blocked items the last one goes. Empty Refs
    // are skipped.
    for (size_t k = load.size(); k-- > 0;) {
        FishComponent* item = load[k].Get();
        if (!item || !cookStations->IsMaterialMaxCheck(station, item->GetFishIdx())) continue;
        // Copied for the log line, because the item has gone back to the pool by then.
        const int32_t fishidx = item->GetFishIdx();
        // Taken out of the hands before it is cleared, so the list never holds an item already
        // given back. This also changes the list that load refers to, which is why the function
        // returns instead of searching on.
        RemoveFish(item);
        // The station has no room for it: it goes back to the item pool rather than riding on,
        // forgotten, in the worker's hands.
        item->ClearObj();
        SortFish();
        if (GetFishComponentList().empty()) CarryStart(false);
        eng::Log::Infof("[CarryCasher] Removed fish with idx: {}", fishidx);
        return true;
    }
    return false;
}

// Empty hands end the job in the same call; only a remaining load needs the extra wait.
void CarryCasher::UnloadCheck() {
    if (CarriedCount() == 0) {
        EndJob();
        return;
    }
    StartRoutine(CheckWaitTrashCan(eng::Ref<CarryCasher>(this), jobSerial));
}

eng::Routine CarryCasher::CheckWaitTrashCan(eng::Ref<CarryCasher> self, uint32_t job) {
    float waited = 0.f;
    while (true) {
        CarryCasher* worker = self.Get();
        if (!worker || !worker->IsJob(job)) co_return;
        if (worker->CarriedCount() == 0 || waited >= kUnloadWait) break;
        co_await eng::NextFrame();
        waited += eng::Time::DeltaTime();
    }
    // Looked up again because the pointer in the loop is local to it; no frame has passed since
    // the last check.
    CarryCasher* worker = self.Get();
    if (worker->CarriedCount() == 0)
        worker->EndJob();
    else
        worker->GoToTrashCan();
    eng::Log::Infof("[CarryCasher] CheckWaitProductNone running, FishCount: {}", worker->CarriedCount());
}

// Does not choose a job itself: the Wait state lets the retry timer do that. The facility stays
// claimed until StartWork runs again.
void CarryCasher::EndJob() {
    PlayAnimation(OtterState::Wait);
}

void CarryCasher::GoToTrashCan(std::function<void()> endAction) {
    InGameStage* stage = Stage();
    TrashCanComponent* trash = stage ? stage->GetTrashCanComponent() : nullptr;
    eng::SceneObject* stand = trash ? trash->GetConsumerTr() : nullptr;
    if (!stand) {
        eng::Log::Errorf("CarryCasher '{}': the stage has no trash can to stand at; it keeps its load",
                         Name());
        WorkActionQueue.clear();
        EndJob();
        // The end action runs here as well, so a caller may count on it even when no walk takes
        // place.
        if (endAction) endAction();
        return;
    }
    // Keeps Update from starting a nap during the walk, which would redirect the worker away from
    // the trash can; cleared on arrival.
    IsGoingTrashCan = true;
    const eng::Ref<CarryCasher> self(this);
    // Shared by both walks below, so the flag and the queue are reset in the same way with or
    // without an end action, and before that action runs.
    auto reached = [](CarryCasher& worker) {
        worker.IsGoingTrashCan = false;
        worker.WorkActionQueue.clear();
    };
    // Without an end action the arrival holds only the Ref, which fits std::function's own room.
    if (!endAction) {
        RedirectWalk(Planar(*stand), [self, reached] {
            if (CarryCasher* worker = self.Get()) reached(*worker);
        });
        return;
    }
    RedirectWalk(Planar(*stand), [self, reached, endAction = std::move(endAction)] {
        CarryCasher* worker = self.Get();
        if (!worker) return;
        reached(*worker);
        endAction();
    });
}

void CarryCasher::NextWorkAction() {
    if (!WorkActionQueue.empty()) {
        // Moved out and removed before it is called, because a step may clear the queue or start a
        // new job; a function still stored there would be destroyed while running.
        std::function<void()> step = std::move(WorkActionQueue.front());
        WorkActionQueue.pop_front();
        if (step) step();
    } else if (IsIdle()) {
        StartWork();
    }
    eng::Log::Infof("[CarryCasher] NextWorkAction dequeued. QueueCount: {}", WorkActionQueue.size());
}
