/*
 * Keeps a stack of fish objects in step with the saved count in FacilityData, and hands the fish
 * to otters standing at the bucket. Init binds the record, the label and the count subscription,
 * then schedules RestoreFish to rebuild the objects of a saved count. Caught fish enter through
 * AddFishQueue, which raises the count, and restored ones through PutRestoredFish, which does not.
 * The trigger methods maintain the list of waiting otters, and Update serves them from the top of
 * the stack through HandOver.
 */
#include "Game/World/BucketComponent.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/World/FishComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "Game/World/OtterList.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kRestoreDelay = 1.f;  // seconds after Init, and again before the label settles

}  // namespace

void BucketComponent::Init(std::shared_ptr<::FacilityData> facility) {
    InGameStage = InGameTycoon::CurrentStage();
    FacilityData = std::move(facility);
    const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    // Without a facility or its table row, the fish kind and the capacity keep their earlier
    // values.
    if (const Quilmar::FacilityInfoData* row =
            info && FacilityData ? info->GetData(FacilityData->FacilityIdx) : nullptr) {
        FishIdx = row->value_1();
        CapacityMaxCount = row->start_capacity();
    }
    const bool open = FacilityData && FacilityData->IsOpen;
    // Done before the label is requested, since OnDisable releases CountUI.
    GetSceneObject().SetActive(open);

    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    eng::Ref<BucketComponent> self(this);
    CountUI.Request(root->UISystem(), [self](TextCount_UI* label) {
        BucketComponent* bucket = self.Get();
        if (!bucket) return;
        const bool shown = bucket->FacilityData && bucket->FacilityData->IsOpen;
        if (label->GetSceneObject().ActiveSelf() != shown) label->GetSceneObject().SetActive(shown);
        eng::SceneObject* anchor = bucket->AmountUITr ? bucket->AmountUITr.Get() : &bucket->GetSceneObject();
        label->Init(&anchor->GetTransform());
        label->SetText(bucket->FacilityData ? bucket->FacilityData->CapacityCountProperty.Value() : 0,
                       bucket->CapacityMaxCount);
    });

    // Init may run again on the same bucket, and an old subscription would go on reporting the
    // count of the earlier record.
    disposables.Clear();
    if (!FacilityData) return;
    FacilityData->CapacityCountProperty
        .Subscribe([self](int32_t count) {
            if (BucketComponent* bucket = self.Get()) bucket->OnCountChanged(count);
        })
        .AddTo(disposables);

    // An empty bucket has nothing to rebuild, so no timer is started.
    if (FacilityData->CapacityCountProperty.Value() <= 0) return;
    root->WaitTimeAndCallback(kRestoreDelay, [self] {
        if (BucketComponent* bucket = self.Get(); bucket && !bucket->IsDestroying()) bucket->RestoreFish();
    });
}

void BucketComponent::OnCountChanged(int32_t count) {
    if (TextCount_UI* label = CountUI.Get()) label->SetText(count, CapacityMaxCount);
}

// Makes the fish objects that the count includes but the stack lacks. With a saved count of 5 and
// one fish caught during the delay, the record holds 6 and the stack 1, so 5 are made. Objects
// already asked for are subtracted through pendingRestore, so a second run does not order them
// twice.
void BucketComponent::RestoreFish() {
    ::InGameStage* stage = InGameStage.Get();
    GameRoot* root = GameRoot::GetInstance();
    if (!stage || !root || !FacilityData) return;
    // The record already counts these fish; only the objects are made again. Fish caught since the
    // stage loaded are in the stack and counted, so they are not made twice.
    const int32_t missing = FacilityData->CapacityCountProperty.Value() - GetFishCount() - pendingRestore;
    eng::Ref<BucketComponent> self(this);
    for (int32_t i = 0; i < missing; ++i) {
        // Raised before the request and lowered in its callback, so the number stays right however
        // soon the fish arrives.
        ++pendingRestore;
        stage->CreateFish(&GetSceneObject(), FishIdx, FishComponent::State::Bucket,
                          [self](FishComponent* fish) {
                              BucketComponent* bucket = self.Get();
                              if (!bucket) {
                                  // The bucket is gone, so nobody would own the fish; it is
                                  // cleared here.
                                  fish->ClearObj();
                                  return;
                              }
                              bucket->pendingRestore = std::max(0, bucket->pendingRestore - 1);
                              bucket->PutRestoredFish(fish);
                          });
    }
    // Moves the label to the top fish once more after the delay, whichever fish is on top by then.
    root->WaitTimeAndCallback(kRestoreDelay, [self] {
        BucketComponent* bucket = self.Get();
        if (!bucket) return;
        if (FishComponent* top = bucket->TopFish()) bucket->CountUICheck(bucket->RestingPlace(*top));
    });
}

// Adds a restored fish without touching the count, which includes it already. Raising the count
// here would grow the saved number at every load.
void BucketComponent::PutRestoredFish(FishComponent* fish) {
    const bool stacked = std::any_of(FishStackComponent.begin(), FishStackComponent.end(),
                                     [fish](const eng::Ref<FishComponent>& f) { return f == fish; });
    if (stacked) return;
    if (!FacilityData || GetFishCount() >= FacilityData->CapacityCountProperty.Value()) {
        fish->ClearObj();  // the record holds no more fish than the stack: not needed after all
        return;
    }
    FishStackComponent.emplace_back(fish);
    fish->LivingFishAnim(true);
    // The height uses the fish count read after the push, so the new fish is included and lies one
    // FishPos_Y step above the one before it.
    fish->FishInBucketAction(&GetSceneObject(), {}, 0.f, FishPos_Y * static_cast<float>(GetFishCount()));
    CountUICheck(RestingPlace(*fish));
}

void BucketComponent::AddFishQueue(FishComponent* fish) {
    if (!fish) return;
    // A second entry for the same object would raise the count twice and later hand over one fish
    // two times.
    const bool stacked = std::any_of(FishStackComponent.begin(), FishStackComponent.end(),
                                     [fish](const eng::Ref<FishComponent>& f) { return f == fish; });
    if (stacked) {
        eng::Log::Warningf("BucketComponent '{}': '{}' is in the stack already", Name(), fish->Name());
        return;
    }
    // Stacked before the count is raised, so whoever reacts to the new count finds the fish in
    // place.
    FishStackComponent.emplace_back(fish);
    if (FacilityData)
        FacilityData->CapacityCountProperty.SetValue(FacilityData->CapacityCountProperty.Value() + 1);
    if (GameRoot* root = GameRoot::GetInstance(); root && root->NaviSystem().IsNaviOn)
        root->NaviSystem().NextNavi(NaviSystem::NaviType::GoToBucket);
}

void BucketComponent::CountUICheck(eng::Vec3 position) {
    if (TextCount_UI* label = CountUI.Get()) label->SetUpdatePos(position);
}

// Computed from the bucket's position and the fish's target height, not from where the fish is
// now, so the label can go to the final place at once.
eng::Vec3 BucketComponent::RestingPlace(const FishComponent& fish) const {
    const eng::Vec3 p = GetTransform().Position();
    return {p.x, p.y + fish.TargetYPos, p.z};
}

FishComponent* BucketComponent::TopFish() const {
    return FishStackComponent.empty() ? nullptr : FishStackComponent.back().Get();
}

// One timer is shared by all listed otters. Each one that is not fishing adds the frame time, so
// two waiting otters fill it twice as fast. The loop ends at the first successful hand-over, so at
// most one fish leaves per frame.
void BucketComponent::Update() {
    if (FishStackComponent.empty()) return;
    const float dt = eng::Time::DeltaTime();
    for (size_t k = 0; k < TargetOtterList.size(); ++k) {
        OtterBase* otter = TargetOtterList[k].Get();
        if (!otter || otter->IsFishing()) continue;
        FishCarrydeltime += dt;
        // A full otter leaves the timer running, so the next one that is not full is served at once.
        if (FishCarrydeltime >= FishCarryTime && !otter->IsMaxFishCheck() && HandOver(otter)) break;
    }
}

// Pops fish until one still exists, gives it to the otter and lowers the count. With a count of 5
// and two vanished fish on top, the loop brings it to 3 and the hand-over to 2. Returns false when
// no usable fish was left. The timer restarts in either case.
bool BucketComponent::HandOver(OtterBase* otter) {
    FishCarrydeltime = 0.f;
    FishComponent* fish = nullptr;
    while (!fish && !FishStackComponent.empty()) {
        fish = FishStackComponent.back().Get();
        FishStackComponent.pop_back();
        // A fish that no longer exists is no longer counted either.
        if (!fish && FacilityData)
            FacilityData->CapacityCountProperty.SetValue(
                std::max(0, FacilityData->CapacityCountProperty.Value() - 1));
    }
    if (!fish) return false;
    // The fish is already popped, so this moves the label down to the next one; with an empty
    // stack the label stays where it was.
    if (FishComponent* top = TopFish()) CountUICheck(RestingPlace(*top));
    fish->LivingFishAnim(false);  // a fish in an otter's hands lies still
    otter->AddFish(fish);
    if (GameRoot* root = GameRoot::GetInstance())
        root->NaviSystem().NextNavi(NaviSystem::NaviType::RackFishAdd);
    if (FacilityData)
        FacilityData->CapacityCountProperty.SetValue(
            std::max(0, FacilityData->CapacityCountProperty.Value() - 1));
    return true;
}

void BucketComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    // Each arriving otter restarts the shared timer, also for those already waiting.
    FishCarrydeltime = 0.f;
    OtterBase* otter = other.GetComponent<OtterBase>();
    // A fishing worker never takes fish: what it was handed would be lost.
    if (!otter || otter->GetCasherIdx() == IStageWorld::CasherType::FishingCasher) return;
    // Drops otters that no longer exist before the list can grow.
    std::erase_if(TargetOtterList, [](const eng::Ref<OtterBase>& o) { return !o; });
    // An otter that arrives full is not listed and has to enter again to be served. The IsListed
    // test prevents a double entry, which would advance the timer twice per frame for one otter.
    if (!otter->IsMaxFishCheck() && !IsListed(TargetOtterList, otter)) TargetOtterList.emplace_back(otter);
}

void BucketComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    std::erase_if(TargetOtterList, [otter](const eng::Ref<OtterBase>& o) { return !o || o == otter; });
}

void BucketComponent::OnDisable() {
    // The label is given up with the area; Init requests it again.
    CountUI.Release();
    // A hidden area has lost its contacts; whoever still stands there enters again when it is shown.
    TargetOtterList.clear();
}

void BucketComponent::OnDestroy() {
    disposables.Clear();
}

void BucketComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("AmountUITr", AmountUITr);
}
