/*
 * Runs the life of a hired fishing otter, from being bound to a room until it is disabled. Set
 * stores the room, listens to its fish count and to the rig's finished animations, and after a
 * delay lets StartWork send the otter to the fishing spot. From then on, arrival and each count
 * change ask the same question: a full room leads to Nap, and one with space leads to WakeUp
 * unless isFishing is already set. That flag is shared by the count, arrival and animation
 * handlers. Set reads CurStage, so Init should come first.
 */
#include "Game/World/FishCasher.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/FishCushionComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr float kStartWorkDelay = 1.f;  // seconds after being bound to a room

}  // namespace

void FishCasher::Init() {
    OtterBase::Init();
    // Walkers ask the stage's navigation mesh for their paths; the path is asked again once the frame
    // is over, when the worker has been placed.
    eng::Ref<FishCasher> self(this);
    if (GameRoot* root = GameRoot::GetInstance())
        root->WaitEndFrameCallback([self] {
            // The worker may be gone or hidden by the end of the frame, so both are checked before
            // a path is asked for.
            if (FishCasher* worker = self.Get(); worker && worker->GetSceneObject().ActiveInHierarchy())
                worker->SetWayPoints();
        });
    ChangeState(OtterState::Idle);
    CurStage = InGameTycoon::CurrentStage();
    WorkActionQueue.clear();
}

void FishCasher::SetPlayerSpeed() {
    const GameRoot* root = GameRoot::GetInstance();
    // The upgrade is looked up for FacilityIdx, so the result depends on the room bound when this
    // runs.
    const float percent =
        root ? root->UpgradeSystem().GetUpgradeValue(UpgradeSystem::UpgradeType::PlayerSpeedUp, FacilityIdx)
             : Environment().UpgradeValue(UpgradeSystem::UpgradeType::PlayerSpeedUp);
    // The percent scales only the worker's own part, and the default speed is added whole. With
    // casher_move_speed 2, percent 150 and a default of 3, the result is 2 * 150 / 100 + 3 = 6.
    PlayerSpeed =
        Environment().casher_move_speed * percent / 100.f + static_cast<float>(default_player_speed);
}

void FishCasher::AddFish(FishComponent* /*fish*/) {}

void FishCasher::Set(int32_t facilityidx) {
    FacilityIdx = facilityidx;
    ChangeState(OtterState::Sleep);
    FishRoomComponent = nullptr;
    // Dropping the old subscription first keeps a rebound worker from reacting to the count of its
    // previous room.
    disposables.Clear();
    eng::Ref<FishCasher> self(this);
    InGameStage* stage = CurStage ? CurStage.Get() : InGameTycoon::CurrentStage();
    if (auto* room = stage ? dynamic_cast<::FishRoomComponent*>(stage->FindFacility(facilityidx)) : nullptr) {
        FishRoomComponent = room;
        if (const std::shared_ptr<::FacilityData>& record = room->GetFacilityData())
            record->CapacityCountProperty
                .Subscribe(
                    [self](int32_t) {
                        if (FishCasher* worker = self.Get()) worker->OnRoomCountChanged();
                    },
                    true)
                .AddTo(disposables);
    }
    // StartWork looks the room up when the delay ends, not now, and a worker hidden by then does
    // not set off.
    if (GameRoot* root = GameRoot::GetInstance())
        root->WaitTimeAndCallback(kStartWorkDelay, [self] {
            if (FishCasher* worker = self.Get(); worker && worker->GetSceneObject().ActiveInHierarchy())
                worker->StartWork();
        });
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
        animationComplete = rig->OnComplete([self](const std::string& animation) {
            if (FishCasher* worker = self.Get()) worker->HandleEvent(animation);
        });
}

void FishCasher::StartWork() {
    ::FishRoomComponent* room = FishRoomComponent.Get();
    FishCushionComponent* spot = room ? room->GetCushionComponent() : nullptr;
    eng::SceneObject* post = spot ? spot->GetFishCasherTr() : nullptr;
    if (!post) return;
    const eng::Vec3 p = post->GetTransform().Position();
    eng::Ref<FishCasher> self(this);
    // The room is read again on arrival because it may have been unbound or filled up during the
    // walk.
    SetDestination({p.x, p.y}, [self] {
        FishCasher* worker = self.Get();
        ::FishRoomComponent* at = worker ? worker->FishRoomComponent.Get() : nullptr;
        if (!at) return;
        if (at->IsMaxCountCheck())
            worker->Nap();
        else if (!worker->isFishing)
            worker->WakeUp();
    });
}

void FishCasher::OnRoomCountChanged() {
    ::FishRoomComponent* room = FishRoomComponent.Get();
    if (!room) return;
    // A full room naps again on every notice, but waking is guarded by isFishing, so a fish
    // landing in a half-full bucket does not restart the animation of a working otter.
    if (room->IsMaxCountCheck())
        Nap();
    else if (!isFishing)
        WakeUp();
}

void FishCasher::Nap() {
    isFishing = false;
    PlayAnimation(OtterState::Sleep, {}, false);
}

void FishCasher::WakeUp() {
    // Standing idle on the spot with empty hands, the worker is turned to fishing by the spot.
    isFishing = true;
    PlayAnimation(OtterState::Idle, {}, false);
}

void FishCasher::HandleEvent(const std::string& animation) {
    if (animation == "fishingstart") {
        // Setting the flag below makes this a one-time step: later notices of the same name change
        // nothing until a nap or a disable clears it.
        if (!isFishing) {
            PlayAnimation(OtterState::Fishing, {}, true);
            isFishing = true;
        }
    } else if (animation == "napstart") {
        if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
            rig->SetAnimation("napidle", true);
        isFishing = false;
    } else if (animation == "napend") {
        if (!isFishing) PlayAnimation(OtterState::Fishing, {}, false);
    }
}

void FishCasher::OnDisable() {
    // Set makes both hooks again, so a worker that was disabled needs a new Set before it reacts
    // to its room.
    disposables.Clear();
    animationComplete.Dispose();
    isFishing = false;
}

void FishCasher::OnDestroy() {
    disposables.Clear();
    animationComplete.Dispose();
    isFishing = false;
    OtterBase::OnDestroy();
}
