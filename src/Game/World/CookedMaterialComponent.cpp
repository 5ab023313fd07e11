/*
 * Holds a stack of fish of a single kind and mirrors its size in a count bubble. AddMaterial
 * pushes at the back and RemoveMaterial pops from there, and both then refresh the bubble if it
 * has arrived. Set has to come first: until then the capacity is 0, so every fish is refused.
 */
#include "Game/World/CookedMaterialComponent.h"

#include "Game/Shell/GameRoot.h"
#include "Game/World/FishComponent.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"

void CookedMaterialComponent::Set(int32_t fishidx, int32_t maxcount, bool isopen) {
    FishIdx = fishidx;
    MaxCount = maxcount;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    eng::Ref<CookedMaterialComponent> self(this);
    MaterialTextCountUI.Request(root->UISystem(), [self, isopen](UI_AmountBubble* bubble) {
        // Kind, count and capacity are read when the callback runs, not when the bubble is
        // requested, so fish added in between are counted.
        CookedMaterialComponent* slot = self.Get();
        if (!slot) return;
        if (bubble->GetSceneObject().ActiveSelf() != isopen) bubble->GetSceneObject().SetActive(isopen);
        eng::SceneObject* anchor =
            slot->MaterialCountTr ? slot->MaterialCountTr.Get() : &slot->GetSceneObject();
        bubble->Init(&anchor->GetTransform());
        bubble->Set(slot->FishIdx);
        bubble->SetValue(slot->MaterialCount(), slot->MaxCount);
    });
}

eng::SceneObject* CookedMaterialComponent::GetCurFishTr() {
    const size_t at = FishComponentList.size();
    if (at < FishTrList.size() && FishTrList[at]) return FishTrList[at].Get();
    return &GetSceneObject();
}

bool CookedMaterialComponent::AddMaterial(FishComponent* fish, float flight) {
    if (!fish || IsMaxCheck() || fish->GetFishIdx() != FishIdx) return false;
    // Must be asked before the push, because the place is indexed by the current count: with two
    // fish held the third gets FishTrList[2], while after the push index 3 would be used.
    eng::SceneObject* place = GetCurFishTr();
    FishComponentList.emplace_back(fish);
    fish->FishInBucketAction(
        place, [](FishComponent* landed) { landed->LivingFishAnim(false); }, flight, 0.f);
    ShowCount();
    return true;
}

void CookedMaterialComponent::RemoveMaterial() {
    if (FishComponentList.empty()) return;
    eng::Ref<FishComponent> top = FishComponentList.back();
    FishComponentList.pop_back();
    // The entry is already popped even if its fish is gone, so the loop in ClearMaterials always
    // ends.
    if (FishComponent* fish = top.Get()) fish->ClearObj();
    ShowCount();
}

void CookedMaterialComponent::ClearMaterials() {
    while (!FishComponentList.empty()) RemoveMaterial();
}

void CookedMaterialComponent::ShowCount() {
    if (UI_AmountBubble* bubble = MaterialTextCountUI.Get()) bubble->SetValue(MaterialCount(), MaxCount);
}

void CookedMaterialComponent::OnDisable() {
    MaterialTextCountUI.Release();
}

void CookedMaterialComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("MaterialCountTr", MaterialCountTr);
    fields.Field("FishTrList", FishTrList);
}
