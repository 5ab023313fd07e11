/*
 * Joins two lists: dishes put in by AddFood and otters let in by the trigger handlers. Update
 * takes the front dish and gives it to the first listed otter that can take it, paced by one timer
 * that all the otters share. Both lists hold Refs, so entries can go null while they wait and are
 * checked before use.
 */
#include "Game/World/CookTableComponent.h"

#include <algorithm>

#include "Game/World/FishComponent.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void CookTableComponent::Init(std::shared_ptr<::FacilityData> facilitydata) {
    FacilityData = std::move(facilitydata);
    // Each dish leaves the queue before ClearObj runs, so the queue never holds a dish that has
    // already been given back.
    while (!FoodComponetQueue.empty()) {
        eng::Ref<FishComponent> dish = FoodComponetQueue.front();
        FoodComponetQueue.pop_front();
        if (FishComponent* d = dish.Get()) d->ClearObj();
    }
    TargetOtterList.clear();
    FishCarrydeltime = 0.f;
}

void CookTableComponent::AddFood(FishComponent* dish) {
    if (dish) FoodComponetQueue.emplace_back(dish);
}

void CookTableComponent::Update() {
    if (FoodComponetQueue.empty()) return;
    const float dt = eng::Time::DeltaTime();
    for (size_t k = 0; k < TargetOtterList.size(); ++k) {
        OtterBase* otter = TargetOtterList[k].Get();
        if (!otter || otter->IsFishing()) continue;
        // A worker has to stand still to be served; the player may be walking.
        if (OtterLayers::IsWorker(otter->GetSceneObject()) && otter->IsMove()) continue;
        // Each otter that gets this far adds the frame time, so two of them in a 0.02 s frame
        // advance the timer by 0.04 s.
        FishCarrydeltime += dt;
        // A full otter does not reset the timer, so a later one with room can be served in the
        // same frame.
        if (FishCarrydeltime < FishCarryTime || otter->IsMaxFishCheck()) continue;
        FishCarrydeltime = 0.f;
        // Dishes taken back by the pool while waiting (a stage change) are skipped, not handed out.
        while (!FoodComponetQueue.empty() && !FoodComponetQueue.front()) FoodComponetQueue.pop_front();
        if (FoodComponetQueue.empty()) return;
        FishComponent* dish = FoodComponetQueue.front().Get();
        FoodComponetQueue.pop_front();
        otter->AddFish(dish);
        return;
    }
}

void CookTableComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    if (!otter) return;
    // The player needs room in hand, a worker empty hands: a worker arriving with ingredients is not
    // here for dishes.
    const bool served =
        OtterLayers::IsPlayer(other) ? !otter->IsMaxFishCheck() : otter->GetFishComponentList().empty();
    if (!served) return;
    std::erase_if(TargetOtterList, [](const eng::Ref<OtterBase>& o) { return !o; });
    // An otter is listed once, so a repeated enter event does not make it count twice on the
    // timer.
    if (std::none_of(TargetOtterList.begin(), TargetOtterList.end(),
                     [otter](const eng::Ref<OtterBase>& o) { return o == otter; }))
        TargetOtterList.emplace_back(otter);
}

void CookTableComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!OtterLayers::IsOtter(other)) return;
    OtterBase* otter = other.GetComponent<OtterBase>();
    // If the object has no OtterBase, the pointer is null and only dead entries are removed.
    std::erase_if(TargetOtterList, [otter](const eng::Ref<OtterBase>& o) { return !o || o == otter; });
}

void CookTableComponent::OnDisable() {
    // The otters must enter again after a disable; the waiting dishes stay queued.
    TargetOtterList.clear();
}

void CookTableComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("CasherTr", CasherTr);
}
