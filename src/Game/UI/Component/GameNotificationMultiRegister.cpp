/*
 * Shows one dot for a list of entries. Each bound Data has a subscription whose callback stores
 * that entry's value in its own slot, and UpdateActive then combines the stored flags without
 * asking the system again. Callbacks find their slot by position, so bound items must not be
 * reordered, and removing one from the middle would send later callbacks to the wrong Data.
 * Appending is fine.
 */
#include "Game/UI/Component/GameNotificationMultiRegister.h"

#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"

void GameNotificationMultiRegister::Serialize(eng::Fields& fields) {
    fields.Field("redDot", redDot);
    fields.Field("listNoti", listNoti);
}

void GameNotificationMultiRegister::Awake() {
    for (size_t i = 0; i < listNoti.size(); ++i)
        if (listNoti[i].awakeRegit) Bind(i);
    UpdateActive();
}

void GameNotificationMultiRegister::OnDestroy() {
    for (Data& data : listNoti) data.subscription.Dispose();
}

void GameNotificationMultiRegister::Init(NotificationCategory category, int /*_targetIdx*/,
                                         int /*_targetSubIdx*/) {
    for (size_t i = 0; i < listNoti.size(); ++i) {
        if (listNoti[i].category != category) continue;
        // The search ends at the first Data of the category even when it is passed over; a later
        // one of the same category is not considered.
        if (listNoti[i].awakeRegit) return;
        // Disposed here because Bind returns early when the entry is missing and would leave the
        // old subscription running.
        listNoti[i].subscription.Dispose();
        Bind(i);
        UpdateActive();
        return;
    }
}

void GameNotificationMultiRegister::Add(NotificationCategory _category, int _targetIdx, int _targetSubIdx,
                                        bool _reverse) {
    // This reference holds only until the list grows again, which is why Bind gets the index and
    // not the reference.
    Data& data = listNoti.emplace_back();
    data.category = _category;
    data.targetIdx = _targetIdx;
    data.targetSubIdx = _targetSubIdx;
    data.reverse = _reverse;
    Bind(listNoti.size() - 1);
    UpdateActive();
}

void GameNotificationMultiRegister::UpdateRedDotPos(eng::Vec3 worldPos) {
    if (eng::SceneObject* dot = redDot.Get()) dot->GetTransform().SetPosition(worldPos);
}

void GameNotificationMultiRegister::UpdateActive() {
    bool any = false;
    // The flags already include reverse, so a plain "or" is enough; an empty list gives false.
    for (const Data& data : listNoti) any = any || data.on;
    ProjectUtility::SetActiveCheck(redDot.Get(), any);
}

// By index: Add may move the list while the subscription lives.
void GameNotificationMultiRegister::Bind(size_t index) {
    GameNotificationSystem* system = GameNotificationSystem::Instance();
    Data& data = listNoti[index];
    const std::shared_ptr<GameNotificationSystem::NotificationData> entry =
        system ? system->GetData(data.category, data.targetIdx, data.targetSubIdx) : nullptr;
    // Without an entry the Data keeps its present flag and simply adds no updates.
    if (!entry) return;
    data.subscription =
        entry->on.Subscribe([self = eng::Ref<GameNotificationMultiRegister>(this), index](bool on) {
            GameNotificationMultiRegister* live = self.Get();
            // The component may be gone or its list shorter by the time a value arrives.
            if (!live || index >= live->listNoti.size()) return;
            // With reverse set, an entry that goes off turns this Data on, and the dot shows.
            live->listNoti[index].on = on != live->listNoti[index].reverse;
            live->UpdateActive();
        });
}
