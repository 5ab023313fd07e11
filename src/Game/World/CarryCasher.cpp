#include "Game/World/CarryCasher.h"

#include <memory>

#include "Game/Data/IUserDataMode.h"
#include "Game/Data/NoticeData.h"
#include "Game/Data/UpgradeData.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/CookStationAccess.h"
#include "Game/World/FishComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterLayers.h"
#include "Game/World/RackComponent.h"
#include "Game/World/TrashCanComponent.h"
#include "Quilmar/Table/Define/CookingInfo.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kStartWorkDelay = 1.f;         // seconds from the set-up to the first job
constexpr float kWakeUpDelay = 0.5f;           // seconds from the end of the wake-up to the next job
constexpr float kRetryTime = 3.f;              // seconds between tries while there is nothing to do
constexpr float kDropWatchTime = 3.f;          // the longest rack drop, from the start of the step
constexpr float kUnloadWait = 1.f;             // what the unload check still waits before the trash can
constexpr size_t kMaxIdleQueue = 5;            // an idle, empty-handed worker drops a longer queue
constexpr int32_t kWorkFacilitiesAbove = 100;  // fish rooms, the counter and the cooking stations
constexpr int32_t kNapNotice = 2;              // NoticeComponent::NoticeType::Nap

eng::Vec2 Planar(const eng::SceneObject& point) {
    const eng::Vec3 p = point.GetTransform().Position();
    return {p.x, p.y};
}

CarryCasher* Live(const eng::Ref<CarryCasher>& self) {
    CarryCasher* worker = self.Get();
    return worker && worker->GetSceneObject().ActiveInHierarchy() ? worker : nullptr;
}

const Quilmar::FacilityInfoData* FacilityRow(int32_t facilityidx) {
    const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    return info ? info->GetData(facilityidx) : nullptr;
}

}  // namespace

CarryCasher::CarryCasher() {
    CarryCasherWorkFacilityIdx = -1;
}

void CarryCasher::SetCookStations(const CookStationAccess* access) {
    cookStations = access;
    cookStationsSet = true;
}

InGameStage* CarryCasher::Stage() const {
    if (InGameStage* stage = CurStage.Get()) return stage;
    return dynamic_cast<InGameStage*>(LoadedStageWorld());
}

void CarryCasher::Init() {
    OtterBase::Init();
    if (!cookStationsSet) cookStations = GameCookStations();
    CurStage = dynamic_cast<InGameStage*>(LoadedStageWorld());
    if (InGameStage* stage = CurStage.Get(); stage && !cookStations && !stage->CookComponentList.empty()) {
        static bool warned = false;
        if (!warned)
            eng::Log::Warning("CarryCasher: the cooking stations cannot be read yet; no station jobs");
        warned = true;
    }
    // The path is asked again once the frame is over, when the worker has been placed.
    StartRoutine(WaitOneFrame(eng::Ref<OtterBase>(this)));
    ChangeState(OtterState::Idle);
    WorkActionQueue.clear();
    ++jobSerial;
    CarryCasherWorkFacilityIdx = -1;
    waitdeltime = 0.f;
    sleepdeltime = 0.f;
    IsGoingTrashCan = false;
    IsSleepStart = false;

    eng::Ref<CarryCasher> self(this);
    StartRoutine(GameRoot::waitTimeAndCallback(kStartWorkDelay, [self] {
        if (CarryCasher* worker = Live(self)) worker->StartWork();
    }));
    SetCapacity();
    animationComplete.Dispose();
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
        animationComplete = rig->OnComplete([self](const std::string& animation) {
            if (CarryCasher* worker = self.Get()) worker->HandleEvent(animation);
        });
    ApplySpeed();

    disposables.Clear();
    if (IUserDataMode* mode = Environment().userData)
        for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
            if (!record || record->IsBuyCheckProperty.Value()) continue;
            const int32_t type = record->UpgradeType;
            record->IsBuyCheckProperty
                .Subscribe([self, type](bool) {
                    if (CarryCasher* worker = self.Get()) worker->OnUpgradeBought(type);
                })
                .AddTo(disposables);
        }
}

void CarryCasher::ApplySpeed() {
    const OtterEnvironment& env = Environment();
    const float percent = env.UpgradeValue(UpgradeSystem::UpgradeType::TransportStaffSpeedUp);
    const float added = ProjectUtility::PercentCalc(env.casher_move_speed, percent);
    if (eng::SceneObject* marker = SpeedUpObj.Get()) marker->SetActive(added > 0.f);
    CasherMoveSpeed = env.casher_move_speed + added;
}

void CarryCasher::OnUpgradeBought(int32_t upgradeType) {
    if (upgradeType == static_cast<int32_t>(UpgradeSystem::UpgradeType::TransportStaffSpeedUp)) ApplySpeed();
}

void CarryCasher::AddFish(FishComponent* fish) {
    OtterBase::AddFish(fish);
}

// ---- choosing a job ----

void CarryCasher::StartWork() {
    CarryCasherWorkFacilityIdx = -1;
    // A new job starts from an empty queue; waits still pending for an earlier one end without effect.
    ++jobSerial;
    WorkActionQueue.clear();
    if (TargetWorkFacility()) {
        ChangeState(OtterState::Work);
        NextWorkAction();
    } else {
        waitdeltime = 0.f;
        ChangeState(OtterState::Wait);
    }
    eng::Log::Infof("[CarryCasher] StartWork called. FoundTarget: {}", CarryCasherWorkFacilityIdx);
}

bool CarryCasher::TargetWorkFacility() {
    InGameStage* stage = Stage();
    IUserDataMode* mode = Environment().userData;
    if (!stage || !mode) return false;
    candidates.clear();
    const auto& records = mode->GetStageData().StageFacilityDataList;
    for (size_t k = records.size(); k-- > 0;) {
        const FacilityData* record = records[k].get();
        if (!record || !record->IsOpen || record->FacilityIdx <= kWorkFacilitiesAbove) continue;
        const int32_t idx = record->FacilityIdx;
        const Quilmar::FacilityInfoData* row = FacilityRow(idx);
        if (!row || !stage->FindFacility(row->facilityidx())) continue;
        if (stage->IsWorkCasherFacilityCheck(idx)) continue;  // another worker has claimed it
        if (HandleCookedToDisplayCheck(idx)) candidates.push_back({Job::CookedToDisplay, idx});
        if (HandleFishCookedDisplay(idx)) candidates.push_back({Job::FishCookedDisplay, idx});
        if (HandleFishDisplay(idx)) candidates.push_back({Job::FishDisplay, idx});
    }
    if (candidates.empty()) return false;
    const int n = static_cast<int>(candidates.size());
    const Candidate chosen = candidates[static_cast<size_t>(eng::Random::Global().Range(0, n))];
    CarryCasherWorkFacilityIdx = chosen.facilityidx;
    if (RunCandidate(chosen)) return true;
    // Its conditions were checked a moment ago; a start that queues nothing must not leave the worker
    // in Work with nothing to do, where the retry timer never runs.
    CarryCasherWorkFacilityIdx = -1;
    return false;
}

bool CarryCasher::RunCandidate(const Candidate& candidate) {
    switch (candidate.job) {
        case Job::FishDisplay:
            return StartFishDisplay(candidate.facilityidx);
        case Job::FishCookedDisplay:
            return StartFishCookedDisplay(candidate.facilityidx);
        case Job::CookedToDisplay:
            return CookedToDisplayStart(candidate.facilityidx);
    }
    return false;
}

FishRoomComponent* CarryCasher::SupplyingRoomWithFish(int32_t fishidx) const {
    InGameStage* stage = Stage();
    const Quilmar::FishInfo* fishes = Quilmar::Tables::Find<Quilmar::FishInfo>();
    const Quilmar::FishInfoData* fish = fishes ? fishes->GetData(fishidx) : nullptr;
    if (!stage || !fish) return nullptr;
    auto* room = dynamic_cast<FishRoomComponent*>(stage->FindFacility(fish->fish_rack_idx()));
    BucketComponent* bucket = room ? room->GetBucketComponent() : nullptr;
    return bucket && bucket->GetFishCount() >= 1 ? room : nullptr;
}

bool CarryCasher::HandleFishDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    const Quilmar::FacilityInfoData* row = FacilityRow(facilityidx);
    auto* room = stage ? dynamic_cast<FishRoomComponent*>(stage->FindFacility(facilityidx)) : nullptr;
    if (!room || !row) return false;
    auto* rack = dynamic_cast<RackComponent*>(stage->FindFacility(row->rack_group()));
    const auto& record = room->GetFacilityData();
    return rack && !rack->IsMaxCountCheck() && record && record->CapacityCountProperty.Value() > 0;
}

bool CarryCasher::HandleFishCookedDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    if (!station || !station->IsOpenFacility()) return false;
    const std::optional<CookStationView> view = cookStations->Read(*station);
    if (!view || !view->dishRack || view->dishRack->IsMaxCountCheck()) return false;
    const Quilmar::CookingInfo* cooking = Quilmar::Tables::Find<Quilmar::CookingInfo>();
    const Quilmar::CookingInfoData* recipe = cooking ? cooking->GetData(facilityidx) : nullptr;
    if (!recipe) return false;
    for (int32_t material : recipe->material_idxs())
        if (!cookStations->IsMaterialMaxCheck(*station, material) && SupplyingRoomWithFish(material))
            return true;
    return false;
}

bool CarryCasher::HandleCookedToDisplayCheck(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    if (!station || !station->IsOpenFacility() || !FacilityRow(facilityidx)) return false;
    const std::optional<CookStationView> view = cookStations->Read(*station);
    return view && view->dishCount >= 1 && view->dishRack && !view->dishRack->IsMaxCountCheck();
}

// ---- starting a job ----

bool CarryCasher::StartFishDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    const Quilmar::FacilityInfoData* row = FacilityRow(facilityidx);
    if (!stage || !row) return false;
    auto* rack = dynamic_cast<RackComponent*>(stage->FindFacility(row->rack_group()));
    auto* room = dynamic_cast<FishRoomComponent*>(stage->FindFacility(facilityidx));
    if (!rack || !room || !room->GetFacilityData() ||
        room->GetFacilityData()->CapacityCountProperty.Value() <= 0)
        return false;
    EnqueueFishDisplayActions(room, rack);
    return true;
}

bool CarryCasher::StartFishCookedDisplay(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    const Quilmar::CookingInfo* cooking = Quilmar::Tables::Find<Quilmar::CookingInfo>();
    const Quilmar::CookingInfoData* recipe = cooking ? cooking->GetData(facilityidx) : nullptr;
    if (!station || !recipe) return false;
    // Every fetchable ingredient replaces the one before: the last in the recipe's order is fetched.
    bool queued = false;
    for (int32_t material : recipe->material_idxs()) {
        if (cookStations->IsMaterialMaxCheck(*station, material)) continue;
        FishRoomComponent* room = SupplyingRoomWithFish(material);
        if (!room) continue;
        WorkActionQueue.clear();
        EnqueueFishDisplayActions(room, station);
        queued = true;
    }
    return queued;
}

bool CarryCasher::CookedToDisplayStart(int32_t facilityidx) {
    InGameStage* stage = Stage();
    FacilityComponent* station = stage && cookStations ? stage->FindFacility(facilityidx) : nullptr;
    const std::optional<CookStationView> view = station ? cookStations->Read(*station) : std::nullopt;
    if (!view || view->dishCount < 1 || !view->dishRack || view->dishRack->IsMaxCountCheck()) return false;
    WorkActionQueue.clear();
    EnqueueCookDiplayActions(station, view->dishRack);
    return true;
}

// ---- the steps ----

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
        WorkActionQueue.clear();
        EndJob();
        return;
    }
    const eng::Ref<CarryCasher> self(this);
    const uint32_t job = jobSerial;
    RedirectWalk(Planar(*point), [self, job] {
        if (CarryCasher* worker = self.Get(); worker && worker->IsJob(job))
            worker->StartRoutine(CheckWaitProductMax(self, job));
    });
}

eng::Routine CarryCasher::CheckWaitProductMax(eng::Ref<CarryCasher> self, uint32_t job) {
    float waited = 0.f;
    while (true) {
        CarryCasher* worker = self.Get();
        if (!worker || !worker->IsJob(job)) co_return;
        if (waited >= worker->CheckDuration || worker->IsMaxFishCheck()) break;
        co_await eng::NextFrame();
        waited += eng::Time::DeltaTime();
    }
    self.Get()->NextWorkAction();
}

void CarryCasher::DropAtRack(RackComponent* rack) {
    // The watch starts with the walk, not at the arrival.
    if (eng::SceneObject* spot = rack ? rack->GetCarryCasherWaitTr(&GetSceneObject()) : nullptr)
        RedirectWalk(Planar(*spot));
    StartRoutine(CheckWaitProductNone(eng::Ref<CarryCasher>(this), eng::Ref<RackComponent>(rack), jobSerial));
}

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
    for (size_t k = load.size(); k-- > 0;) {
        FishComponent* item = load[k].Get();
        if (!item || !cookStations->IsMaterialMaxCheck(station, item->GetFishIdx())) continue;
        const int32_t fishidx = item->GetFishIdx();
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
    CarryCasher* worker = self.Get();
    if (worker->CarriedCount() == 0)
        worker->EndJob();
    else
        worker->GoToTrashCan();
    eng::Log::Infof("[CarryCasher] CheckWaitProductNone running, FishCount: {}", worker->CarriedCount());
}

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
        if (endAction) endAction();
        return;
    }
    IsGoingTrashCan = true;
    const eng::Ref<CarryCasher> self(this);
    RedirectWalk(Planar(*stand), [self, endAction = std::move(endAction)] {
        CarryCasher* worker = self.Get();
        if (!worker) return;
        worker->IsGoingTrashCan = false;
        worker->WorkActionQueue.clear();
        if (endAction) endAction();
    });
}

void CarryCasher::NextWorkAction() {
    if (!WorkActionQueue.empty()) {
        std::function<void()> step = std::move(WorkActionQueue.front());
        WorkActionQueue.pop_front();
        if (step) step();
    } else if (IsIdle()) {
        StartWork();
    }
    eng::Log::Infof("[CarryCasher] NextWorkAction dequeued. QueueCount: {}", WorkActionQueue.size());
}

// ---- per frame: the nap and the retry timer ----

void CarryCasher::Update() {
    OtterBase::Update();
    sleepdeltime += eng::Time::DeltaTime();
    if (sleepdeltime >= Environment().carry_sleep_time) {
        if (CarriedCount() == 0 && !IsSleepStart && !IsGoingTrashCan) {
            GoToNap();
            return;
        }
    } else if (IsIdle() && WorkActionQueue.size() > kMaxIdleQueue && CarriedCount() == 0) {
        WorkActionQueue.clear();
    }
    StartWorkCheck();
}

void CarryCasher::StartWorkCheck() {
    if (CurState == OtterState::Sleep || CurState == OtterState::SleepMove || IsSleepStart) return;
    if (CurState != OtterState::Wait && !(CurState == OtterState::Idle && WorkActionQueue.empty())) return;
    waitdeltime += eng::Time::DeltaTime();
    if (waitdeltime < kRetryTime) return;
    waitdeltime = 0.f;
    StartWork();
}

void CarryCasher::GoToNap() {
    WorkActionQueue.clear();
    sleepdeltime = 0.f;
    ++jobSerial;  // the rest of the job is dropped
    ChangeState(OtterState::SleepMove);
    InGameStage* stage = Stage();
    eng::SceneObject* spot = stage ? stage->CarrySleepTr.Get() : nullptr;
    const eng::Ref<CarryCasher> self(this);
    // A walk under way gives up its own arrival: the worker is going to sleep, not to that step.
    RedirectWalk(Planar(spot ? *spot : GetSceneObject()), [self] {
        if (CarryCasher* worker = self.Get()) worker->OnNapSpotReached();
    });
}

void CarryCasher::OnNapSpotReached() {
    PostNapNotice();
    PlayAnimation(OtterState::Sleep, "napstart", false);
}

void CarryCasher::OnTriggerEnter2D(eng::SceneObject& other) {
    if (CurState != OtterState::Sleep || IsSleepStart || !OtterLayers::IsPlayer(other)) return;
    sleepdeltime = 0.f;
    IsSleepStart = true;
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>()) {
        rig->SetAnimation("napend", false);
        CurAnimName = "napend";
    }
    RemoveNapNotice();
}

void CarryCasher::HandleEvent(const std::string& animation) {
    if (animation == "napstart") {
        if (CurState != OtterState::Sleep) return;
        if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>()) {
            rig->SetAnimation("napidle", true);
            CurAnimName = "napidle";
        }
    } else if (animation == "napend") {
        eng::Log::Info("[CarryCasher] napend - 깨어나는 중!");
        sleepdeltime = 0.f;
        WorkActionQueue.clear();
        PlayAnimation(OtterState::Idle, "idle", true);
        const eng::Ref<CarryCasher> self(this);
        StartRoutine(GameRoot::waitTimeAndCallback(kWakeUpDelay, [self] {
            CarryCasher* worker = Live(self);
            if (!worker) return;
            worker->IsSleepStart = false;
            eng::Log::Info("[CarryCasher] napend 끝, StartWork 호출");
            worker->StartWork();
        }));
    }
}

// ---- notices ----
// GameNotificationSystem::AddNoti and RemoveNoti keep these same records once the notices are built
// there; the worker then calls them instead.

void CarryCasher::PostNapNotice() {
    IUserDataMode* mode = Environment().userData;
    if (!mode) return;
    mode->GetNoticeCollections().Add(
        std::make_shared<NoticeData>(kNapNotice, eng::Ref<eng::SceneObject>(&GetSceneObject())));
}

void CarryCasher::RemoveNapNotice() {
    IUserDataMode* mode = Environment().userData;
    if (!mode) return;
    IUserDataMode::NoticeCollection& notices = mode->GetNoticeCollections();
    for (size_t i = 0; i < notices.Count(); ++i) {
        const std::shared_ptr<NoticeData>& notice = notices.Items()[i];
        if (notice && notice->NotiIdx == kNapNotice && notice->Target.Get() == &GetSceneObject()) {
            notices.RemoveAt(i);
            return;
        }
    }
}

// ---- lifetime ----

void CarryCasher::Unwire() {
    WorkActionQueue.clear();
    ++jobSerial;
    disposables.Clear();
    animationComplete.Dispose();
}

void CarryCasher::OnDisable() {
    Unwire();
}

void CarryCasher::OnDestroy() {
    Unwire();
    OtterBase::OnDestroy();
}

void CarryCasher::Serialize(eng::Fields& fields) {
    OtterBase::Serialize(fields);
    fields.Field("CheckDuration", CheckDuration);
}
