#pragma once
// NotificationRegisterData: one red-dot entry as a multi or ignore register follows it (their `Data`).
// Template fields:
//     {"awakeRegit": true, "category": "UpgradePopup", "targetIdx": -1, "targetSubIdx": -1, "reverse": false}
// Without awakeRegit the entry is bound only by the register's run-time Init or Add.
#include <cstdint>

#include "Game/Systems/GameNotificationSystem.h"
#include "engine/rx/Subscription.h"

struct NotificationRegisterData {
    bool awakeRegit = false;
    GameNotificationSystem::NotificationCategory category =
        GameNotificationSystem::NotificationCategory::UpgradePopup;
    int32_t targetIdx = -1;
    int32_t targetSubIdx = -1;
    bool reverse = false;
    bool on = false;                     // the entry's state after `reverse`, kept by the register
    eng::rx::Subscription subscription;  // to the entry's `on`

    void Serialize(eng::Fields& fields) {
        fields.Field("awakeRegit", awakeRegit);
        fields.Field("category", category, GameNotificationSystem::NotificationCategoryNames);
        fields.Field("targetIdx", targetIdx);
        fields.Field("targetSubIdx", targetSubIdx);
        fields.Field("reverse", reverse);
    }
};
