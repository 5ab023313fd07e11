/*
 * Turns the time an otter spends in the trigger area into fish in the room's bucket. The trigger
 * handlers keep TargetOtterList, and Update runs a timer for each listed otter and calls Catch
 * when it is full. Catch asks the stage for a fish, and the answer goes through StartFishAction
 * into the bucket. The fish may arrive later than it was asked for, so pendingFish holds its place
 * and RoomCount adds it to the stored count. Init must bind the record first, since Update does
 * nothing without an open one.
 */
#include "Game/World/FishCushionComponent.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/FishComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "Game/World/OtterList.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr int32_t kSpeedUp = static_cast<int32_t>(UpgradeSystem::UpgradeType::FishCasherSpeedUp);

}  // namespace

void FishCushionComponent::Init(std::shared_ptr<::FacilityData> facility) {
    FacilityData = std::move(facility);
    InGameStage = InGameTycoon::CurrentStage();
    const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    if (const Quilmar::FacilityInfoData* row =
            info && FacilityData ? info->GetData(FacilityData->FacilityIdx) : nullptr) {
        FishIdx = row->value_1();
        CapacityMaxCount = row->start_capacity();
    }
    // Without a record the spot is hidden, the same as for a closed room.
    GetSceneObject().SetActive(FacilityData && FacilityData->IsOpen);
    SetFishingTime();

    // Init runs again when the room opens. Without this, every run would add another set of
    // subscriptions.
    disposables.Clear();
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;
    const auto& upgrades = mode->GetUpgradeGroupData().StageUpgradeCollectionList;
    eng::Ref<FishCushionComponent> self(this);
    // Rows that join the list later are caught here, while the loop below watches the purchase
    // state of those already present.
    upgrades
        .ObserveAdd([self](size_t, const std::shared_ptr<UpgradeData>& row) {
            if (FishCushionComponent* spot = self.Get(); spot && row)
                spot->OnUpgradeRowAdded(row->UpgradeType);
        })
        .AddTo(disposables);
    for (const std::shared_ptr<UpgradeData>& row : upgrades) {
        if (!row || row->UpgradeType != kSpeedUp) continue;
        row->IsBuyCheckProperty
            .Subscribe([self](bool) {
                if (FishCushionComponent* spot = self.Get()) spot->SetFishingTime();
            })
            .AddTo(disposables);
    }
}

void FishCushionComponent::OnUpgradeRowAdded(int32_t upgradeType) {
    if (upgradeType == kSpeedUp) SetFishingTime();
}

void FishCushionComponent::SetFishingTime() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root || !FacilityData) return;
    const float percent = root->UpgradeSystem().GetUpgradeValue(UpgradeSystem::UpgradeType::FishCasherSpeedUp,
                                                                FacilityData->FacilityIdx);
    const float base = root->InGameSystem().default_fishing_time;
    // The percent is taken off the base time: 2 s with 25 percent gives 2 - 0.5 = 1.5 s. At 100
    // percent the time is 0, and Update then catches on every fishing frame while there is space.
    FisgingTime = base - base * percent / 100.f;
}

int32_t FishCushionComponent::RoomCount() const {
    // Fish on their way from the pool are counted too, so that a room whose pool runs dry still stops
    // at its capacity.
    return FacilityData ? FacilityData->CapacityCountProperty.Value() + pendingFish : 0;
}

void FishCushionComponent::Update() {
    if (!FacilityData || !FacilityData->IsOpen) return;
    // A full room empties the progress bars and skips the timers, so nobody gains time toward a
    // catch while there is no space.
    if (RoomCount() >= CapacityMaxCount) {
        for (const eng::Ref<OtterBase>& o : TargetOtterList)
            if (OtterBase* otter = o.Get()) otter->CoolTimeActive(0.f);
        return;
    }
    const float dt = eng::Time::DeltaTime();
    // Going from the back means that an entry removed during a visit does not shift those still to
    // be visited.
    for (size_t k = TargetOtterList.size(); k-- > 0;) {
        if (k >= TargetOtterList.size()) continue;  // the list shrank during this visit
        OtterBase* otter = TargetOtterList[k].Get();
        if (!otter) continue;
        // An idle otter is only switched to fishing in this pass; its timer starts on a later
        // frame, once IsFishing holds. Walking sets the timer back to zero, so a catch needs one
        // unbroken stay.
        if (otter->IsIdle() && !otter->IsCarry) {
            otter->PlayAnimation(OtterBase::OtterState::Fishing, {}, true);
        } else if (otter->IsMove()) {
            otter->CurMoneyTime = 0.f;
        } else if (otter->IsFishing() && RoomCount() < CapacityMaxCount) {
            otter->CurMoneyTime += dt;
            // With a time of 1.5 s, 0.75 s spent shows a half-full bar. The check for zero avoids
            // a division by zero and shows a full bar. RoomCount was asked again just above
            // because an otter visited earlier in this pass may have taken the last place.
            otter->CoolTimeActive(FisgingTime > 0.f ? otter->CurMoneyTime / FisgingTime : 1.f);
            if (otter->CurMoneyTime >= FisgingTime) Catch(otter, k);
        }
    }
}

void FishCushionComponent::Catch(OtterBase* otter, size_t position) {
    // The timer restarts before the stage is checked, so a failed catch waits the full time again
    // instead of retrying and logging every frame.
    otter->CurMoneyTime = 0.f;
    eng::SceneObject* start = otter->FishTr ? otter->FishTr.Get() : &otter->GetSceneObject();
    eng::Log::Infof("[DEBUG] TargetOtterList[{}] = {}", position, otter->Name());
    eng::Log::Infof("[DEBUG] TargetOtterList[{}].GetFishTr = {}", position, start->Name());
    eng::Log::Infof("[DEBUG] FishIdx = {}", FishIdx);
    ::InGameStage* stage = InGameStage.Get();
    if (!stage) {
        eng::Log::Errorf("FishCushionComponent '{}': no stage to take a fish from", Name());
        return;
    }
    // Counted before the request, because the callback takes it off again and might run inside
    // CreateFish. The place is held from here on, so two otters cannot both claim the last one.
    ++pendingFish;
    eng::Ref<FishCushionComponent> self(this);
    eng::Ref<OtterBase> fisher(otter);
    // Both are held as Refs because the spot or the otter may be destroyed before the fish is
    // delivered.
    stage->CreateFish(start, FishIdx, FishComponent::State::Bucket, [self, fisher](FishComponent* fish) {
        FishCushionComponent* spot = self.Get();
        if (!spot) {  // the room went away meanwhile: the fish goes back
            fish->ClearObj();
            return;
        }
        spot->pendingFish = std::max(0, spot->pendingFish - 1);
        eng::Log::Infof("[DEBUG] Created fish: {}", fish->Name());
        spot->StartFishAction(fish, fisher.Get());
    });
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->PlaySound("fishing");
}

void FishCushionComponent::StartFishAction(FishComponent* fish, OtterBase* /*otter*/) {
    if (!fish) return;
    ::BucketComponent* bucket = BucketComponent.Get();
    if (!bucket) {
        eng::Log::Errorf("FishCushionComponent '{}': no bucket; the fish goes back", Name());
        fish->ClearObj();
        return;
    }
    // Read before the fish joins the queue, so it counts only the fish underneath. The third fish
    // finds 2 below and lands at 0.15 * 2 = 0.3; reading it afterwards would leave a gap of one
    // fish.
    const int32_t below = bucket->GetFishCount();
    fish->LivingFishAnim(true);
    bucket->AddFishQueue(fish);
    eng::Ref<::BucketComponent> target(bucket);
    // The fish is already in the queue during its 1 s flight; only the count display waits for the
    // landing.
    fish->FishInBucketAction(
        &bucket->GetSceneObject(),
        [target](FishComponent* landed) {
            if (::BucketComponent* b = target.Get()) b->CountUICheck(landed->GetTransform().Position());
        },
        1.f, FishPos_Y * static_cast<float>(below));
}

void FishCushionComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    OtterBase* otter = other.GetComponent<OtterBase>();
    if (!otter) return;
    if (otter->CurUnitType != OtterBase::OtterType::Player &&
        otter->CurUnitType != OtterBase::OtterType::CarryCasher)
        return;
    // Otters destroyed inside the area may never report an exit, so dead entries are removed on
    // the next entry.
    std::erase_if(TargetOtterList, [](const eng::Ref<OtterBase>& o) { return !o; });
    // An otter listed twice would have its timer advanced twice per frame and fish at double
    // speed.
    if (IsListed(TargetOtterList, otter)) return;
    otter->CoolTimeActive(0.f);
    TargetOtterList.emplace_back(otter);
}

void FishCushionComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    if (!otter || !IsListed(TargetOtterList, otter)) return;
    otter->CoolTimeActive(0.f);
    // The same pass also removes entries whose otter no longer exists.
    std::erase_if(TargetOtterList, [otter](const eng::Ref<OtterBase>& o) { return !o || o == otter; });
}

void FishCushionComponent::OnDisable() {
    // A hidden area has lost its contacts; whoever still stands there enters again when it is shown.
    TargetOtterList.clear();
}

void FishCushionComponent::OnDestroy() {
    disposables.Clear();
}

void FishCushionComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("BucketComponent", BucketComponent);
    fields.Field("FishCasherTr", FishCasherTr);
}
