/*
 * Links a dot, and optionally a count label, to one notification entry or to a whole category.
 * Awake or Init finds the entry and subscribes to it; later changes reach ShowDot through the
 * callbacks. Two groups of subscriptions are kept apart: valueSubscriptions follows entries and is
 * cleared before each new binding, while categoryWait watches for a category that does not exist
 * yet. Callbacks hold a ref to the component and do nothing once it is gone.
 */
#include "Game/UI/Component/GameNotificationRegister.h"

#include <string>

#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

using NotificationData = GameNotificationSystem::NotificationData;
using NotificationList = GameNotificationSystem::NotificationList;

void GameNotificationRegister::Serialize(eng::Fields& fields) {
    fields.Field("awakeRegit", awakeRegit);
    fields.Field("category", category, GameNotificationSystem::NotificationCategoryNames);
    fields.Field("targetIdx", targetIdx);
    fields.Field("targetSubIdx", targetSubIdx);
    fields.Field("redDot", redDot);
    fields.Field("reddotCount", reddotCount);
    fields.Field("reverse", reverse);
    fields.Field("anyCheckInCategory", anyCheckInCategory);
}

void GameNotificationRegister::Awake() {
    // awakeRegit decides who binds: with it the work is done here and both Init forms only store
    // their arguments, without it this method does nothing and Init binds.
    if (!awakeRegit) return;
    valueSubscriptions.Clear();
    GameNotificationSystem* system = GameNotificationSystem::Instance();
    const std::shared_ptr<NotificationData> entry = FindEntry();
    if (entry)
        Subscribe(*entry);
    else if (system)
        WaitForCategory(*system);
    if (anyCheckInCategory && system)
        if (const NotificationList* entries = system->GetNotifications().Find(category))
            SubscribeCategory(*entries);
    ShowByEntry(entry.get());
}

void GameNotificationRegister::OnDestroy() {
    valueSubscriptions.Clear();
    categoryWait.Clear();
}

void GameNotificationRegister::Init(int _targetIdx, int _targetSubIdx) {
    // Stored even when awakeRegit ends the call early, because a pending category wait and
    // UpdateActive read the ids later.
    targetIdx = _targetIdx;
    targetSubIdx = _targetSubIdx;
    if (awakeRegit) return;
    valueSubscriptions.Clear();
    const std::shared_ptr<NotificationData> entry = FindEntry();
    if (entry) Subscribe(*entry);
    ShowByEntry(entry.get());
}

void GameNotificationRegister::Init(NotificationCategory _category, int _targetIdx, int _targetSubIdx,
                                    bool _reverse) {
    category = _category;
    targetIdx = _targetIdx;
    targetSubIdx = _targetSubIdx;
    reverse = _reverse;
    if (awakeRegit) return;
    valueSubscriptions.Clear();
    if (const std::shared_ptr<NotificationData> entry = FindEntry()) Subscribe(*entry);
}

// Both groups must be cleared before the dot is hidden, or a later change could show it again. The
// dot is hidden whatever reverse says, and the category is kept.
void GameNotificationRegister::RemoveRegist() {
    valueSubscriptions.Clear();
    categoryWait.Clear();
    targetIdx = -1;
    targetSubIdx = -1;
    ShowDot(false);
}

void GameNotificationRegister::UpdateRedDotPos(eng::Vec3 worldPos) {
    if (eng::SceneObject* dot = redDot.Get()) dot->GetTransform().SetPosition(worldPos);
}

// In the single-entry case the shared pointer from FindEntry lives until the whole statement ends,
// so the raw pointer stays valid inside ShowByEntry.
void GameNotificationRegister::UpdateActive() {
    if (anyCheckInCategory)
        ShowByCategory();
    else
        ShowByEntry(FindEntry().get());
}

std::shared_ptr<NotificationData> GameNotificationRegister::FindEntry() const {
    GameNotificationSystem* system = GameNotificationSystem::Instance();
    return system ? system->GetData(category, targetIdx, targetSubIdx) : nullptr;
}

void GameNotificationRegister::Subscribe(const NotificationData& entry) {
    const eng::Ref<GameNotificationRegister> self(this);
    entry.on
        .Subscribe([self](bool on) {
            // reverse is read when the value arrives, not when the subscription is made, so a
            // change to it applies from the next value on. With reverse true, a value of false
            // shows the dot.
            if (GameNotificationRegister* live = self.Get()) live->ShowDot(on != live->reverse);
        })
        .AddTo(valueSubscriptions);
    // Without a label at this moment the count is not followed; a label set afterwards needs a new
    // binding.
    if (!reddotCount) return;
    entry.onCount
        .Subscribe([self](int32_t count) {
            if (GameNotificationRegister* live = self.Get())
                if (eng::ui::Text* label = live->reddotCount.Get()) label->SetText(std::to_string(count));
        })
        .AddTo(valueSubscriptions);
}

// Used when Awake finds no entry although the system is there. The old wait is dropped first, so
// one addition cannot subscribe twice.
void GameNotificationRegister::WaitForCategory(GameNotificationSystem& system) {
    categoryWait.Clear();
    const eng::Ref<GameNotificationRegister> self(this);
    system.GetNotifications()
        .ObserveAdd([self](const NotificationCategory& added, const NotificationList& entries) {
            GameNotificationRegister* live = self.Get();
            if (!live || added != live->category) return;
            // The wait ends when the category first appears, whether or not a matching entry is in
            // it. Clearing drops the subscription that owns this callback, so the code below uses
            // the local pointer and no longer the captured ref.
            live->categoryWait.Clear();
            for (const std::shared_ptr<NotificationData>& entry : entries) {
                if (entry && entry->targetIdx == live->targetIdx &&
                    entry->targetSubIdx == live->targetSubIdx) {
                    live->Subscribe(*entry);
                    return;
                }
            }
        })
        .AddTo(categoryWait);
}

void GameNotificationRegister::SubscribeCategory(const NotificationList& entries) {
    const eng::Ref<GameNotificationRegister> self(this);
    for (const std::shared_ptr<NotificationData>& entry : entries) {
        if (!entry) continue;
        // The callback ignores the value it gets and looks at the whole category: when two entries
        // are on and one goes off, the dot must stay.
        entry->on
            .Subscribe(
                [self](bool) {
                    if (GameNotificationRegister* live = self.Get()) live->ShowByCategory();
                },
                true)
            .AddTo(valueSubscriptions);
    }
    ShowByCategory();
}

void GameNotificationRegister::ShowByEntry(const NotificationData* entry) {
    // With no entry, the dot and the label keep what they show.
    if (!entry) return;
    ShowDot(entry->on.Value() != reverse);
    if (eng::ui::Text* label = reddotCount.Get()) label->SetText(std::to_string(entry->onCount.Value()));
}

void GameNotificationRegister::ShowByCategory() {
    GameNotificationSystem* system = GameNotificationSystem::Instance();
    const NotificationList* entries = system ? system->GetNotifications().Find(category) : nullptr;
    // A category that does not exist leaves the dot unchanged, unlike an empty one, which counts
    // as off.
    if (!entries) return;
    bool any = false;
    for (const std::shared_ptr<NotificationData>& entry : *entries) any = any || (entry && entry->on.Value());
    // reverse applies to the combined result, not to each entry. With one entry on and one off,
    // the result is on and reverse hides the dot; it shows only when all are off.
    ShowDot(any != reverse);
}

void GameNotificationRegister::ShowDot(bool show) {
    ProjectUtility::SetActiveCheck(redDot.Get(), show);
}
