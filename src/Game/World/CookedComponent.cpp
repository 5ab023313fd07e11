/*
 * Runs a cooking station: otters drop ingredients into slots, a complete set cooks for
 * CookingTime, and the dish goes to the output table. Init reads the recipe, prepares the slots
 * and requests the progress ring and trouble bubble. Each Update first takes ingredients from the
 * listed otters, then advances the cooking. ProduceFood also counts dishes towards a breakdown,
 * which stops production until the player enters the ingredient area and Repair runs.
 */
#include "Game/World/CookedComponent.h"

#include <algorithm>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/FishComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "Game/World/RackComponent.h"
#include "Quilmar/Table/Define/CookingInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kHandOverTime = 0.2f;     // seconds of the area's timer per ingredient
constexpr float kBreakDelay = 2.f;        // seconds from the dish that reached the limit to the breakdown
constexpr float kFixMarkerTime = 1.f;     // seconds the repair marker shows
constexpr float kShortestCooking = 0.1f;  // a dish never takes less, however many speed-ups are bought
constexpr int32_t kNeverBreaks = -1;
constexpr int32_t kCookingSpeedUp = static_cast<int32_t>(UpgradeSystem::UpgradeType::CookingSpeedUp);

IUserDataMode* CurrentMode() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? root->UserData().CurMode() : nullptr;
}

const Quilmar::CookingInfoData* Recipe(int32_t facilityidx) {
    const Quilmar::CookingInfo* table = Quilmar::Tables::Find<Quilmar::CookingInfo>();
    return table ? table->GetData(facilityidx) : nullptr;
}

}  // namespace

// Can run again on the same station, so it first resets timers, lists and handlers and only then
// reads the recipe. The order inside matters: the cooking time needs the recipe's cooldown, and
// the old subscriptions must go before new ones are made.
void CookedComponent::Init() {
    FacilityComponent::Init();
    if (CookTableComponent* table = TableComponent.Get()) table->Init(FacilityData);
    IsCookStart = false;
    Cookeddeltime = 0.f;
    CasherOtterList.clear();
    movematerialdeltime = 0.f;
    if (ColActionComponent* area = ColAction.Get()) {
        // The area is a separate component, so its handlers hold a Ref to the station and do
        // nothing once the station is gone.
        eng::Ref<CookedComponent> self(this);
        area->TriggerEnterEvent = [self](eng::SceneObject& other) {
            if (CookedComponent* station = self.Get()) station->OnIngredientAreaEnter(other);
        };
        area->TriggerExitEvent = [self](eng::SceneObject& other) {
            if (CookedComponent* station = self.Get()) station->OnIngredientAreaExit(other);
        };
    }
    if (FixObj && FixObj->ActiveSelf()) FixObj->SetActive(false);

    // Stays false if the return below is taken, and MaterialAllCountCheck then keeps the station
    // from cooking.
    slotsReady = false;
    const Quilmar::CookingInfoData* row = Recipe(FacilityIdx());
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = CurrentMode();
    if (!row || !root || !mode) return;
    MaxBreakCount = row->break_count();
    if (MaxBreakCount != kNeverBreaks && MaxBreakCount <= 0)
        eng::Log::Errorf("CookedComponent {}: break_count {} never lets a dish finish (-1: never breaks)",
                         FacilityIdx(), MaxBreakCount);
    CurBreakCount = 0;
    // A station that was broken before this Init is taken out of Break here, with its dish count
    // back at 0.
    ChangeState(State::Idle);
    MaterialMaxCount = row->material_max_count();
    FoodIdx = row->food_idx();
    cookingCooltime = row->cooking_cooltime();
    const std::vector<int32_t>& materials = row->material_idxs();
    // Spare slots are accepted, missing ones are not: three slots serve a recipe of two
    // ingredients, but two slots cannot serve three.
    slotsReady = !materials.empty() && CookedMaterialList.size() >= materials.size();
    if (!slotsReady)
        eng::Log::Errorf(
            "CookedComponent {}: {} slots (CookedMaterialList) for {} ingredients; it never cooks",
            FacilityIdx(), CookedMaterialList.size(), materials.size());
    // Bounded by both sizes, so with too few slots the ones that exist are still set up.
    for (size_t k = 0; k < materials.size() && k < CookedMaterialList.size(); ++k)
        if (CookedMaterialComponent* slot = CookedMaterialList[k].Get()) {
            // A stage load or a reopening starts every slot empty; what it held goes back to the pool.
            slot->ClearMaterials();
            slot->Set(materials[k], MaterialMaxCount, IsOpenFacility());
        } else {
            // An empty reference leaves one ingredient with nowhere to go, so the whole station is
            // held back.
            slotsReady = false;
        }

    eng::Ref<CookedComponent> self(this);
    // The ring may arrive later, so it is placed and hidden inside the callback. Without a
    // ProgressTr it is anchored to the station itself.
    Progress.Request(root->UISystem(), [self](CooltimeProgress* ring) {
        CookedComponent* station = self.Get();
        if (!station) return;
        eng::SceneObject* anchor =
            station->ProgressTr ? station->ProgressTr.Get() : &station->GetSceneObject();
        ring->Init(&anchor->GetTransform());
        ring->SetValue(0.f);
        if (ring->GetSceneObject().ActiveSelf()) ring->GetSceneObject().SetActive(false);
    });
    disposables.Clear();
    // Must follow the assignment of cookingCooltime above, which it turns into seconds.
    RecomputeCookingTime();
    TroubleBubble.Request(root->UISystem(), [self](UI_TroubleBubble* bubble) {
        CookedComponent* station = self.Get();
        if (!station) return;
        eng::SceneObject* anchor =
            station->TroubleUITr ? station->TroubleUITr.Get() : &station->GetSceneObject();
        bubble->Init(&anchor->GetTransform());
        // The station may have broken down before the bubble arrived, so its visibility follows
        // the state at arrival.
        const bool broken = station->CurState == State::Break;
        if (bubble->GetSceneObject().ActiveSelf() != broken) bubble->GetSceneObject().SetActive(broken);
    });
    for (const std::shared_ptr<UpgradeData>& record :
         mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
        // A bought upgrade needs no watching, so only those still open for purchase get a handler.
        if (!record || record->IsBuyCheckProperty.Value()) continue;
        // The handler keeps just the type. Capturing the shared record would let the record's own
        // property keep it alive.
        const int32_t type = record->UpgradeType;
        record->IsBuyCheckProperty
            .Subscribe([self, type](bool) {
                if (CookedComponent* station = self.Get()) station->OnUpgradeBought(type);
            })
            .AddTo(disposables);
    }
}

void CookedComponent::OnUpgradeBought(int32_t upgradeType) {
    // Other upgrade types do not change the cooking time, so they are ignored here.
    if (upgradeType == kCookingSpeedUp) RecomputeCookingTime();
}

// The table holds hundredths of a second and the upgrade a percentage to take off. A cooldown of
// 500 gives 5 s; with 20 percent it becomes 5 - 5 * 20 / 100 = 4 s. At 99 percent the result would
// be 0.05 s and is raised to 0.1 s, which also keeps the division in ProduceFood away from zero.
void CookedComponent::RecomputeCookingTime() {
    const float base = static_cast<float>(cookingCooltime) / 100.f;
    GameRoot* root = GameRoot::GetInstance();
    const float percent = root ? root->UpgradeSystem().GetUpgradeValue(
                                     UpgradeSystem::UpgradeType::CookingSpeedUp, FacilityIdx())
                               : 0.f;
    const float time = percent > 0.f ? base - base * percent / 100.f : base;
    CookingTime = std::max(time, kShortestCooking);
}

RackComponent* CookedComponent::GetTargetCookedRack() const {
    return TargetCookedRack.Get();
}

bool CookedComponent::IsMaxCountCheck() {
    // A missing table counts as full. ProduceFood relies on this: once past this check, it uses
    // the table without testing it again.
    const CookTableComponent* table = TableComponent.Get();
    return !table || table->FoodCount() >= CapacityMaxCount;
}

CookedMaterialComponent* CookedComponent::SlotFor(int32_t fishidx) const {
    // A slot with a MaxCount of 0 or less is not in use and is passed over, whatever ingredient it
    // names. The first match wins.
    for (const eng::Ref<CookedMaterialComponent>& slot : CookedMaterialList)
        if (slot && slot->MaxCount > 0 && slot->GetFishIdx() == fishidx) return slot.Get();
    return nullptr;
}

bool CookedComponent::IsMaterialMaxCheck(int32_t materialidx) const {
    const CookedMaterialComponent* slot = SlotFor(materialidx);
    // False covers both a slot with room and no slot at all; SlotFor tells the two apart.
    return slot && slot->IsMaxCheck();
}

bool CookedComponent::MaterialAllCountCheck() const {
    if (!slotsReady) return false;
    // Unused slots are skipped, and the rest need at least one item: counts of 3 and 0 give false.
    // The any_of is needed because all_of is also true when no slot is in use, which would let the
    // station cook from nothing.
    return std::all_of(CookedMaterialList.begin(), CookedMaterialList.end(),
                       [](const eng::Ref<CookedMaterialComponent>& slot) {
                           return !slot || slot->MaxCount <= 0 || slot->MaterialCount() > 0;
                       }) &&
           std::any_of(
               CookedMaterialList.begin(), CookedMaterialList.end(),
               [](const eng::Ref<CookedMaterialComponent>& slot) { return slot && slot->MaxCount > 0; });
}

void CookedComponent::Update() {
    CheckMaterialMoveOtter();
    ProduceFood();
}

void CookedComponent::CheckMaterialMoveOtter() {
    const float dt = eng::Time::DeltaTime();
    for (size_t k = CasherOtterList.size(); k-- > 0;) {
        if (k >= CasherOtterList.size()) continue;  // the list shrank during this visit
        OtterBase* otter = CasherOtterList[k].Get();
        // Otters on the move or with empty hands stay listed but hand nothing over.
        if (!otter || otter->IsMove() || otter->GetFishComponentList().empty()) continue;
        const std::vector<eng::Ref<FishComponent>>& load = otter->GetFishComponentList();
        // Goes from the end of the load, so removing an item does not shift the ones still to be
        // tried.
        for (size_t i = load.size(); i-- > 0;) {
            if (i >= load.size()) continue;
            FishComponent* item = load[i].Get();
            CookedMaterialComponent* slot = item ? SlotFor(item->GetFishIdx()) : nullptr;
            if (!slot || slot->IsMaxCheck()) continue;
            // Each item the station can take adds the frame time to the shared timer: three such
            // items in a 0.02 s frame add 0.06 s. Once the sum passes 0.2 s, one item moves and
            // the timer starts again.
            movematerialdeltime += dt;
            if (movematerialdeltime <= kHandOverTime) continue;
            movematerialdeltime = 0.f;
            // The slot has room (checked just above), so the item is the slot's as soon as it leaves
            // the otter's hands; should it still refuse, the item goes back to the pool, never to nowhere.
            otter->RemoveFish(item);
            if (!slot->AddMaterial(item, kHandOverTime)) item->ClearObj();
            otter->SortFish();
        }
        // Also reached when nothing was handed over in this frame; the carrying pose ends only
        // when the last item is gone.
        otter->ChangeState(OtterBase::OtterState::Wait);
        if (otter->GetFishComponentList().empty()) otter->CarryStart(false);
    }
}

void CookedComponent::ProduceFood() {
    // Nothing is cooked or counted while broken; Repair or a new Init ends this state.
    if (CurState == State::Break) return;
    if (IsMaxCountCheck() || !MaterialAllCountCheck()) {
        if (IsCookStart) ChangeState(State::Idle);
        return;
    }
    // Marks the start of a dish, so the switch to Working is made once and not on each frame.
    if (!IsCookStart) {
        IsCookStart = true;
        ChangeState(State::Working);
    }
    Cookeddeltime += eng::Time::DeltaTime();
    CoolTimeActive(Cookeddeltime / CookingTime);
    // The dish is done on the first frame past the full time: with a CookingTime of 4 s, exactly
    // 4.0 s is not yet enough.
    if (Cookeddeltime / CookingTime <= 1.f) return;
    // A limit of 0 or below (other than "never") is a data fault the content check reports: no dish.
    if (MaxBreakCount != kNeverBreaks && MaxBreakCount <= 0) return;
    ::InGameStage* stage = InGameStage.Get();
    if (!stage) return;

    // The cycle is closed before the dish is requested, so the station is ready for the next one
    // whenever the callback comes. Time beyond the limit is dropped, not carried over.
    Cookeddeltime = 0.f;
    CoolTimeActive(0.f);
    IsCookStart = false;
    ChangeState(State::Idle);
    // With a limit of 3, the third dish is still made and the breakdown follows 2 s later. For a
    // station that never breaks, the first test fails and the counter is left alone.
    if (MaxBreakCount != kNeverBreaks && ++CurBreakCount >= MaxBreakCount) {
        // Hosted by the station: it ends with the station (and so with its stage).
        StartRoutine(GameRoot::waitTimeAndCallback(kBreakDelay, [self = eng::Ref<CookedComponent>(this)] {
            if (CookedComponent* station = self.Get()) station->BreakMachine();
        }));
    }
    const CookTableComponent* table = TableComponent.Get();
    // The number of waiting dishes picks the place: with two on the table, the next starts at
    // FoodTrList[2]. Past the end of the list, or at an empty entry, the table's own position is
    // used.
    const size_t at = static_cast<size_t>(table->FoodCount());
    eng::SceneObject* start =
        at < FoodTrList.size() && FoodTrList[at] ? FoodTrList[at].Get() : &table->GetSceneObject();
    stage->CreateFish(start, FoodIdx, FishComponent::State::Cook,
                      [self = eng::Ref<CookedComponent>(this)](FishComponent* dish) {
                          if (CookedComponent* station = self.Get())
                              station->FoodCreateComplete(dish);
                          else
                              dish->ClearObj();
                      });
    // Reached only when a dish is finished, so a cycle that stops early uses up no ingredients.
    for (const eng::Ref<CookedMaterialComponent>& slot : CookedMaterialList)
        if (slot) slot->RemoveMaterial();
}

void CookedComponent::FoodCreateComplete(FishComponent* fish) {
    CookTableComponent* table = TableComponent.Get();
    if (!fish) return;
    if (!table) {
        // With no table to wait on, the dish is given back at once so that it does not stay in the
        // scene.
        fish->ClearObj();
        return;
    }
    // Counted again, since the table may have changed between the request and the dish's arrival.
    // It must be read before AddFood, which would move the index on by one.
    const size_t at = static_cast<size_t>(table->FoodCount());
    eng::SceneObject* place =
        at < FoodTrList.size() && FoodTrList[at] ? FoodTrList[at].Get() : &table->GetSceneObject();
    fish->FishInBucketAction(place, {}, 0.f, 0.f);
    table->AddFood(fish);
}

// Throws away the progress of a dish under way but leaves the slots alone, so the ingredients are
// still there after the repair. The counter starts again at 0, giving the repaired station its
// full number of dishes.
void CookedComponent::BreakMachine() {
    ChangeState(State::Break);
    CurBreakCount = 0;
    Cookeddeltime = 0.f;
    CoolTimeActive(0.f);
    IsCookStart = false;
    if (UI_TroubleBubble* bubble = TroubleBubble.Get(); bubble && !bubble->GetSceneObject().ActiveSelf())
        bubble->GetSceneObject().SetActive(true);
    if (GameRoot* root = GameRoot::GetInstance())
        root->GameNotification().AddNoti(NoticeComponent::NoticeType::Break, &GetSceneObject());
}

void CookedComponent::Repair() {
    if (FixObj && !FixObj->ActiveSelf()) FixObj->SetActive(true);
    if (UI_TroubleBubble* bubble = TroubleBubble.Get(); bubble && bubble->GetSceneObject().ActiveSelf())
        bubble->GetSceneObject().SetActive(false);
    if (GameRoot* root = GameRoot::GetInstance())
        root->GameNotification().RemoveNoti(NoticeComponent::NoticeType::Break, &GetSceneObject());
    if (skeletonAnimation) skeletonAnimation->SetAnimation("idle", true);
    IsCookStart = false;
    // Set directly because the idle animation is already playing. None is neither Idle nor
    // Working, so the next ChangeState to either counts as a change, and ProduceFood is no longer
    // stopped by Break.
    CurState = State::None;
    StartRoutine(GameRoot::waitTimeAndCallback(kFixMarkerTime, [self = eng::Ref<CookedComponent>(this)] {
        CookedComponent* station = self.Get();
        if (station && station->FixObj && station->FixObj->ActiveSelf()) station->FixObj->SetActive(false);
    }));
}

void CookedComponent::ChangeState(State state) {
    // A repeated call with the same state is dropped, so a looping animation is not started over.
    if (state == CurState) return;
    // The state is kept even without a rig: the rules follow the state, the rig only shows it.
    CurState = state;
    eng::anim::RigAnimation* rig = skeletonAnimation.Get();
    if (!rig) return;
    switch (state) {
        case State::Idle:
            rig->SetAnimation("idle", true);
            break;
        case State::Working:
            rig->SetAnimation("work", true);
            break;
        case State::Break:
            rig->SetAnimation("break", true);
            break;
        case State::None:
            break;
    }
}

// The value is the finished share of the dish, and it can be slightly above 1 on the last frame.
// At 0 the ring is hidden, so resetting the progress also removes it from view.
void CookedComponent::CoolTimeActive(float value) {
    CooltimeProgress* ring = Progress.Get();
    if (!ring) return;
    ring->SetValue(value);
    const bool show = value > 0.f;
    if (ring->GetSceneObject().ActiveSelf() != show) ring->GetSceneObject().SetActive(show);
}

void CookedComponent::OnIngredientAreaEnter(eng::SceneObject& other) {
    if (!IsOpenFacility() || !OtterLayers::IsOtter(other)) return;
    // The timer is shared, so a new arrival also makes the otters already here wait a full
    // interval again.
    movematerialdeltime = 0.f;
    // Comes before the check for a load, so the player can repair the station with empty hands.
    if (CurState == State::Break && OtterLayers::IsPlayer(other)) Repair();
    OtterBase* otter = other.GetComponent<OtterBase>();
    if (!otter || otter->GetFishComponentList().empty()) return;
    std::erase_if(CasherOtterList, [](const eng::Ref<OtterBase>& o) { return !o; });
    // Each otter is listed once; a second entry would have its load visited twice a frame.
    if (std::none_of(CasherOtterList.begin(), CasherOtterList.end(),
                     [otter](const eng::Ref<OtterBase>& o) { return o == otter; }))
        CasherOtterList.emplace_back(otter);
}

void CookedComponent::OnIngredientAreaExit(eng::SceneObject& other) {
    // Unlike on entry, the facility need not be open, so an otter can always be taken off the
    // list.
    if (!OtterLayers::IsOtter(other)) return;
    movematerialdeltime = 0.f;
    OtterBase* otter = other.GetComponent<OtterBase>();
    std::erase_if(CasherOtterList, [otter](const eng::Ref<OtterBase>& o) { return !o || o == otter; });
}

void CookedComponent::OnDisable() {
    // The subscriptions and the ring come back only through Init, which has to run again after a
    // disable.
    disposables.Clear();
    Progress.Release();
    CasherOtterList.clear();
}

void CookedComponent::OnDestroy() {
    disposables.Clear();
    if (ColActionComponent* area = ColAction.Get()) {
        // The area may outlive the station, so its handlers are removed rather than left to find a
        // dead Ref.
        area->TriggerEnterEvent = nullptr;
        area->TriggerExitEvent = nullptr;
    }
}

void CookedComponent::Serialize(eng::Fields& fields) {
    // The base class handles its own fields first; the quoted names below are the template's keys
    // and must match it.
    FacilityComponent::Serialize(fields);
    fields.Field("ProgressTr", ProgressTr);
    fields.Field("FixObj", FixObj);
    fields.Field("FoodTrList", FoodTrList);
    fields.Field("skeletonAnimation", skeletonAnimation);
    fields.Field("CookedMaterialList", CookedMaterialList);
    fields.Field("TroubleUITr", TroubleUITr);
    fields.Field("CarryCasherWaitTr", CarryCasherWaitTr);
    fields.Field("TableComponent", TableComponent);
    fields.Field("ColAction", ColAction);
    fields.Field("TargetCookedRack", TargetCookedRack);
}
