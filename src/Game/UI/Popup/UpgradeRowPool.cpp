/*
 * Hands out inactive row objects and loads new ones when none is free. The list and its refill
 * counter sit in a shared State, which lets a late arrival tell whether its list still exists and
 * whether its request is still current.
 */
#include "Game/UI/Popup/UpgradeRowPool.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

void UpgradeRowPool::HideAll() {
    ++state->refill;
    for (const eng::Ref<eng::SceneObject>& row : state->rows)
        if (eng::SceneObject* object = row.Get(); object && object->ActiveSelf()) object->SetActive(false);
}

void UpgradeRowPool::Take(std::function<void(eng::SceneObject& row)> fill) {
    for (const eng::Ref<eng::SceneObject>& row : state->rows) {
        eng::SceneObject* object = row.Get();
        // A row whose object no longer exists is passed over but keeps its entry in the list.
        if (!object || object->ActiveSelf()) continue;
        object->SetActive(true);
        if (fill) fill(*object);
        return;
    }
    eng::SceneObject* root = CachedRoot.Get();
    if (!root || !RowTemplate.IsSet()) {
        eng::Log::Errorf("UpgradeRowPool: no {} to make a row with", root ? "row template" : "root");
        return;
    }
    std::weak_ptr<State> weak = state;
    // Remembers the round of this request. If it is asked for in round 3 and HideAll then raises
    // the counter to 4, the arrival finds 3 against 4 and stays hidden.
    const int refill = state->refill;
    eng::Assets::Instantiate(RowTemplate, root, true,
                             [weak, refill, fill = std::move(fill)](eng::SceneObject* row) {
                                 if (!row) return;
                                 std::shared_ptr<State> list = weak.lock();
                                 if (!list) {
                                     row->Destroy();
                                     return;
                                 }
                                 row->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
                                 list->rows.emplace_back(row);
                                 if (refill != list->refill) {
                                     row->SetActive(false);
                                     return;
                                 }
                                 row->SetActive(true);
                                 if (fill) fill(*row);
                             });
}
