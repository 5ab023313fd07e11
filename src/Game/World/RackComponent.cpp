/*
 * Moves items from the otters in the rack's area into its stock and keeps the stored count and the
 * bubble in step with it. Trigger events maintain the list of otters, Update walks that list on
 * one shared timer, and TakeFrom does the transfer. Init must have found the facility's data
 * before anything is taken in. Bought capacity upgrades arrive through subscriptions that Init
 * makes and OnDisable drops.
 */
#include "Game/World/RackComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "Game/World/OtterList.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kSlotFlight = 0.2f;  // seconds from the otter's hands onto a slot
constexpr int32_t kShelfCapacityUp = static_cast<int32_t>(UpgradeSystem::UpgradeType::ShelfCapacityUp);

IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

// base + the upgrade sum truncated toward zero, held within 32 bits.
int32_t CapacityWith(int32_t base, float upgrades) {
    // A double holds every 32-bit integer exactly, so the addition cannot wrap, and clamping
    // before the cast matters because casting an out-of-range double is undefined. Base 5 with 2.9
    // gives 7.
    const double sum = static_cast<double>(base) + std::trunc(static_cast<double>(upgrades));
    return static_cast<int32_t>(
        std::clamp<double>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void RackComponent::Init() {
    FacilityComponent::Init();
    TargetOtterList.clear();
    // Lets a missing slot be logged once more after each set-up instead of at every intake
    // attempt.
    reportedMissingSlot = false;
    IUserDataMode* mode = CurrentMode();
    GameRoot* root = GameRoot::GetInstance();
    if (!mode || !root) return;
    FacilityData = mode->GetStageData().FindFacilityData(FacilityIdx());
    // Items on racks are not saved: the count is that of the stock, which a stage load starts empty.
    FacilityData->CapacityCountProperty.SetValue(static_cast<int32_t>(FishComponentList.Count()));

    eng::Ref<RackComponent> self(this);
    // Read before the request, so the last step of Init touches only a bubble kept from an earlier
    // set-up; a new one gets its visibility in the callback.
    const bool hadBubble = AmountUI.Get() != nullptr;
    if (!hadBubble)
        AmountUI.Request(root->UISystem(), [self](UI_AmountBubble* bubble) {
            // The callback may run when the rack is gone, so it goes through the Ref. It also
            // reads the open state, count and capacity on arrival rather than capturing them at
            // the request.
            RackComponent* rack = self.Get();
            if (!rack) return;
            const bool open = rack->IsOpenFacility();
            if (bubble->GetSceneObject().ActiveSelf() != open) bubble->GetSceneObject().SetActive(open);
            eng::SceneObject* anchor = rack->AmountUITr ? rack->AmountUITr.Get() : &rack->GetSceneObject();
            bubble->Init(&anchor->GetTransform());
            const Quilmar::FacilityInfo* info = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
            if (const Quilmar::FacilityInfoData* row = info ? info->GetData(rack->FacilityIdx()) : nullptr)
                bubble->Set(row->fish_idx());
            bubble->SetValue(rack->StoredCount(), rack->CapacityMaxCount);
        });

    // Dropped before subscribing again, otherwise a second Init would leave two handlers for each
    // event.
    disposables.Clear();
    FishComponentList
        .ObserveCountChanged([self](size_t) {
            if (RackComponent* rack = self.Get()) rack->ShowStock();
        })
        .AddTo(disposables);
    for (const std::shared_ptr<UpgradeData>& row : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
        // Only upgrades still to be bought are followed.
        if (!row || row->IsBuyCheckProperty.Value()) continue;
        const int32_t idx = row->UpgradeIdx;
        const int32_t type = row->UpgradeType;
        row->IsBuyCheckProperty
            .Subscribe([self, idx, type](bool) {
                if (RackComponent* rack = self.Get()) rack->OnUpgradeBought(idx, type);
            })
            .AddTo(disposables);
    }
    if (UI_AmountBubble* bubble = AmountUI.Get(); bubble && hadBubble)
        if (bubble->GetSceneObject().ActiveSelf() != IsOpenFacility())
            bubble->GetSceneObject().SetActive(IsOpenFacility());
}

void RackComponent::OnUpgradeBought(int32_t upgradeIdx, int32_t upgradeType) {
    if (upgradeType != kShelfCapacityUp) return;
    IUserDataMode* mode = CurrentMode();
    const Quilmar::UpgradeInfo* upgrades = Quilmar::Tables::Find<Quilmar::UpgradeInfo>();
    const Quilmar::UpgradeInfoData* row =
        mode && upgrades ? upgrades->GetData({mode->GetStageData().StageIdx, upgradeIdx}) : nullptr;
    // The row's second value is matched against the facility number, so a purchase for another
    // rack changes nothing here.
    if (!row || row->value2() != FacilityIdx()) return;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // Recomputed from the base and the whole sum rather than raised by one row's value, so a
    // repeated notification cannot count an upgrade twice.
    CapacityMaxCount = CapacityWith(
        BaseCapacity,
        root->UpgradeSystem().GetUpgradeValue(UpgradeSystem::UpgradeType::ShelfCapacityUp, FacilityIdx()));
    if (UI_AmountBubble* bubble = AmountUI.Get()) bubble->SetValue(StoredCount(), CapacityMaxCount);
}

// Counts the collection itself, because during RemoveFish the stored count is still one too high
// when the collection changes.
void RackComponent::ShowStock() {
    if (UI_AmountBubble* bubble = AmountUI.Get())
        bubble->SetValue(static_cast<int32_t>(FishComponentList.Count()), CapacityMaxCount);
}

int32_t RackComponent::StoredCount() const {
    return FacilityData ? FacilityData->CapacityCountProperty.Value() : 0;
}

void RackComponent::Update() {
    if (TargetOtterList.empty() || !FacilityData || !IsOpenFacility()) return;
    const float dt = eng::Time::DeltaTime();
    // Walks backward by index, since an intake may alter the list; entries shifted by a removal
    // are not skipped.
    for (size_t k = TargetOtterList.size(); k-- > 0;) {
        // Checked before each otter: a long frame that serves several must still stop at the capacity.
        if (IsMaxCountCheck()) return;
        if (k >= TargetOtterList.size()) continue;  // the list shrank during this visit
        OtterBase* otter = TargetOtterList[k].Get();
        if (!otter || otter->GetFishComponentList().empty() || otter->IsFishing()) continue;
        // A worker walking past gives nothing; the player walking through does.
        if (OtterLayers::IsWorker(otter->GetSceneObject()) && otter->IsMove()) continue;
        // Each otter able to give adds the frame time to the same timer. With 0.1 s frames one
        // otter reaches 0.2 s in two frames, two otters in one.
        FishCarrydeltime += dt;
        if (FishCarrydeltime < FishCarryTime) continue;
        // The overshoot is discarded, so one visit takes at most one item however long the frame.
        // The interval is spent even when TakeFrom refuses.
        FishCarrydeltime = 0.f;
        TakeFrom(otter);
    }
}

// Every refusal comes before the first change, so a refused item stays wholly in the otter's load.
bool RackComponent::TakeFrom(OtterBase* otter) {
    FishComponent* item = otter->GetFacilityFish(static_cast<int32_t>(FishTypeIdx));
    if (!item) return false;
    if (FishComponentList.Contains(eng::Ref<FishComponent>(item))) {
        eng::Log::Warningf("RackComponent '{}': '{}' is in the stock already", Name(), item->Name());
        return false;
    }
    // The count before adding is the new item's index: with 3 stocked it goes to FishTrList[3].
    // Removal from the end keeps the occupied slots contiguous.
    const size_t slot = FishComponentList.Count();
    eng::SceneObject* place = slot < FishTrList.size() ? FishTrList[slot].Get() : nullptr;
    if (!place) {
        // The layout must give a slot for every item up to the highest capacity; until it does, the
        // item stays with the otter.
        if (!reportedMissingSlot)
            eng::Log::Errorf("RackComponent '{}': no slot {} in FishTrList ({} slots) for capacity {}",
                             Name(), slot, FishTrList.size(), CapacityMaxCount);
        reportedMissingSlot = true;
        return false;
    }
    otter->RemoveFish(item);
    // Raised before the item is added, so observers of the collection already find both counts
    // equal.
    FacilityData->CapacityCountProperty.SetValue(FacilityData->CapacityCountProperty.Value() + 1);
    FishComponentList.Add(eng::Ref<FishComponent>(item));
    otter->SortFish();
    // The item belongs to the stock from the start of its flight; customers may take it before it
    // lands.
    item->FishInBucketAction(
        place, [](FishComponent* landed) { landed->LivingFishAnim(false); }, kSlotFlight, 0.f);
    if (otter->GetFishComponentList().empty()) otter->CarryStart(false);
    return true;
}

// Hands nothing back, so a caller that needs the top item must read it from the list first. An
// empty stock is left alone, as the index would wrap below zero.
void RackComponent::RemoveFish() {
    if (FishComponentList.Empty()) return;
    FishComponentList.RemoveAt(FishComponentList.Count() - 1);
    if (FacilityData)
        FacilityData->CapacityCountProperty.SetValue(
            std::max(0, FacilityData->CapacityCountProperty.Value() - 1));
    ShowStock();
}

eng::SceneObject* RackComponent::GetCarryCasherWaitTr(eng::SceneObject* carrycashertr) const {
    if (!carrycashertr) return nullptr;
    const eng::Vec3 from = carrycashertr->GetTransform().Position();
    eng::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const eng::Ref<eng::SceneObject>& spot : ConsumerWaitTr) {
        eng::SceneObject* s = spot.Get();
        if (!s) continue;
        const float distance = eng::Vec3::Distance(s->GetTransform().Position(), from);
        // Strictly less keeps the earlier spot on a tie: distances 3, 2, 2 choose the second.
        if (distance < best) {
            best = distance;
            nearest = s;
        }
    }
    return nearest;
}

void RackComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    // Restarts the wait for the otters already listed too, even when the newcomer carries nothing.
    FishCarrydeltime = 0.f;
    OtterBase* otter = other.GetComponent<OtterBase>();
    if (!otter || otter->GetFishComponentList().empty()) return;
    std::erase_if(TargetOtterList, [](const eng::Ref<OtterBase>& o) { return !o; });
    // An otter that enters empty-handed is not listed, and loading up inside the area does not
    // change that until it enters again.
    if (!IsListed(TargetOtterList, otter)) TargetOtterList.emplace_back(otter);
}

void RackComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    // Also sweeps out entries whose otter no longer exists.
    std::erase_if(TargetOtterList, [otter](const eng::Ref<OtterBase>& o) { return !o || o == otter; });
}

// The stock and its count stay. Only Init requests the bubble and subscribes, so a rack enabled
// again lacks both until Init runs.
void RackComponent::OnDisable() {
    disposables.Clear();
    AmountUI.Release();
    TargetOtterList.clear();
}

void RackComponent::OnDestroy() {
    disposables.Clear();
}

void RackComponent::Serialize(eng::Fields& fields) {
    FacilityComponent::Serialize(fields);
    fields.Field("FishTypeIdx", FishTypeIdx, Config::FoodTypeNames);
    // The order matters: an item's position in the stock picks the slot with the same index.
    fields.Field("FishTrList", FishTrList);
    fields.Field("AmountUITr", AmountUITr);
}
