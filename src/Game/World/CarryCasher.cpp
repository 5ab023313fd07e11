/*
 * Sets up a transport worker and drives it from frame to frame: walking speed, retry timer, nap
 * and tear-down. Init wires the worker and starts its first job after a delay; from then on Update
 * either sends it to nap or lets the retry timer ask StartWork for a job. A nap is a chain: the
 * walk to the spot, napstart, napidle, the player's touch, napend, a short delay, then StartWork.
 * jobSerial links this to the job steps, since raising it makes waits begun under an older number
 * end. Disabling drops the subscriptions, and Init is what makes them again.
 */
#include "Game/World/CarryCasher.h"

#include <memory>

#include "Game/Data/IUserDataMode.h"
#include "Game/Data/UpgradeData.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/CookStationAccess.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterLayers.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kStartWorkDelay = 1.f;  // seconds from the set-up to the first job
constexpr float kWakeUpDelay = 0.5f;    // seconds from the end of the wake-up to the next job
constexpr float kRetryTime = 3.f;       // seconds between tries while there is nothing to do
// The test is "more than", so 5 steps stay and 6 are dropped; one job queues 3.
constexpr size_t kMaxIdleQueue = 5;     // an idle, empty-handed worker drops a longer queue

}  // namespace

// Gives null both for a destroyed worker and for one whose object is inactive in the hierarchy, so
// delayed calls need just one test.
CarryCasher* CarryCasher::Live(const eng::Ref<CarryCasher>& self) {
    CarryCasher* worker = self.Get();
    return worker && worker->GetSceneObject().ActiveInHierarchy() ? worker : nullptr;
}

eng::Vec2 CarryCasher::Planar(const eng::SceneObject& point) {
    const eng::Vec3 p = point.GetTransform().Position();
    return {p.x, p.y};
}

CarryCasher::CarryCasher() {
    CarryCasherWorkFacilityIdx = -1;
}

// The flag is kept apart from the pointer so that null counts as a choice too: Init then leaves it
// alone instead of fetching the game's stations. Only the pointer is stored, so the object behind
// it must outlive its use here.
void CarryCasher::SetCookStations(const CookStationAccess* access) {
    cookStations = access;
    cookStationsSet = true;
}

// Falls back to the loaded world when the stage kept by Init is gone or was not there yet. The
// result is null when that world is not an InGameStage, so callers must test it.
InGameStage* CarryCasher::Stage() const {
    if (InGameStage* stage = CurStage.Get()) return stage;
    return dynamic_cast<InGameStage*>(LoadedStageWorld());
}

void CarryCasher::Init() {
    OtterBase::Init();
    if (!cookStationsSet) cookStations = GameCookStations();
    CurStage = dynamic_cast<InGameStage*>(LoadedStageWorld());
    if (InGameStage* stage = CurStage.Get(); stage && !cookStations && !stage->CookComponentList.empty()) {
        // Static, so the warning appears once for all workers together, not once for each.
        static bool warned = false;
        if (!warned)
            eng::Log::Warning("CarryCasher: the cooking stations cannot be read yet; no station jobs");
        warned = true;
    }
    // The path is asked again once the frame is over, when the worker has been placed.
    StartRoutine(WaitOneFrame(eng::Ref<OtterBase>(this)));
    ChangeState(OtterState::Idle);
    WorkActionQueue.clear();
    // Waits left from an earlier set-up hold the old number and end at their next check.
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
    // The old subscription goes first, even if no rig is found below; after a second Init one
    // finished animation must not reach HandleEvent twice.
    animationComplete.Dispose();
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
        animationComplete = rig->OnComplete([self](const std::string& animation) {
            if (CarryCasher* worker = self.Get()) worker->HandleEvent(animation);
        });
    ApplySpeed();

    disposables.Clear();
    if (IUserDataMode* mode = Environment().userData)
        for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
            // Only upgrades not bought yet are watched; ApplySpeed above has already read the
            // current upgrade value.
            if (!record || record->IsBuyCheckProperty.Value()) continue;
            const int32_t type = record->UpgradeType;
            record->IsBuyCheckProperty
                .Subscribe([self, type](bool) {
                    if (CarryCasher* worker = self.Get()) worker->OnUpgradeBought(type);
                })
                .AddTo(disposables);
        }
}

// Computes from the base speed each time, not from the present CasherMoveSpeed, so repeated calls
// do not add up. With a base of 2 and a 50 percent upgrade, added is 1 and the speed 3, however
// often this runs. The marker shows only while something is added.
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

// ---- per frame: the nap and the retry timer ----

void CarryCasher::Update() {
    OtterBase::Update();
    // The time also grows during work, so a worker kept busy still becomes due for a nap.
    sleepdeltime += eng::Time::DeltaTime();
    if (sleepdeltime >= Environment().carry_sleep_time) {
        // A worker that is due but still carries something, or is on its way to the trash can,
        // goes on as usual. The timer is not reset, so the nap begins in the first frame in which
        // these conditions hold.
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
    // The timer runs in Wait, or in Idle with no steps queued. In Work the steps themselves move
    // the job on, and a retry would throw their queue away.
    if (CurState != OtterState::Wait && !(CurState == OtterState::Idle && WorkActionQueue.empty())) return;
    waitdeltime += eng::Time::DeltaTime();
    if (waitdeltime < kRetryTime) return;
    waitdeltime = 0.f;
    StartWork();
}

void CarryCasher::GoToNap() {
    WorkActionQueue.clear();
    sleepdeltime = 0.f;
    // Without this a pending pickup or drop wait would call NextWorkAction and pull the worker out
    // of its nap.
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
    // Played once, not looped, because HandleEvent needs its completion to go on to napidle.
    PlayAnimation(OtterState::Sleep, "napstart", false);
}

void CarryCasher::OnTriggerEnter2D(eng::SceneObject& other) {
    // A touch on the way to the spot does not count, as the state is still SleepMove then.
    // IsSleepStart keeps a second touch from starting napend over.
    if (CurState != OtterState::Sleep || IsSleepStart || !OtterLayers::IsPlayer(other)) return;
    sleepdeltime = 0.f;
    IsSleepStart = true;
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>()) {
        // Set on the rig directly, so CurState stays Sleep until napend completes and
        // StartWorkCheck keeps out meanwhile. CurAnimName has to be updated by hand for the same
        // reason.
        rig->SetAnimation("napend", false);
        CurAnimName = "napend";
    }
    RemoveNapNotice();
}

void CarryCasher::HandleEvent(const std::string& animation) {
    if (animation == "napstart") {
        // The completion can arrive after the worker has left Sleep; napidle must not replace its
        // new animation.
        if (CurState != OtterState::Sleep) return;
        if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>()) {
            rig->SetAnimation("napidle", true);
            CurAnimName = "napidle";
        }
    } else if (animation == "napend") {
        eng::Log::Info("[CarryCasher] napend - 깨어나는 중!");
        sleepdeltime = 0.f;
        WorkActionQueue.clear();
        // The state is Idle from here, but IsSleepStart stays true for another 0.5 s and holds
        // back both the retry timer and a new nap until the delayed start below.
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

// The notice goes to the data set the worker was set up with (the game's, or a test's).
void CarryCasher::PostNapNotice() {
    GameRoot* root = GameRoot::GetInstance();
    if (IUserDataMode* mode = Environment().userData; mode && root)
        root->GameNotification().AddNoti(NoticeComponent::NoticeType::Nap, &GetSceneObject(), *mode);
}

// Passes the same type, object and data set as PostNapNotice, so that both calls speak of the same
// notice.
void CarryCasher::RemoveNapNotice() {
    GameRoot* root = GameRoot::GetInstance();
    if (IUserDataMode* mode = Environment().userData; mode && root)
        root->GameNotification().RemoveNoti(NoticeComponent::NoticeType::Nap, &GetSceneObject(), *mode);
}

// ---- lifetime ----

void CarryCasher::Unwire() {
    // Runs on disable and again on destroy, so each step here must bear being repeated. The raised
    // serial stops waits that would otherwise continue a job whose queue has just been emptied.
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
