/*
 * Combines two notification entries into the visibility of one dot. Bind subscribes to an entry,
 * its callback stores the value in the matching Data, and every change ends in UpdateActive, which
 * decides afresh. The two inputs are read differently: notiData through its stored flag,
 * ignoreData straight from the system.
 */
#include "Game/UI/Component/GameNotificationIgnoreRegister.h"

#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"

void GameNotificationIgnoreRegister::Serialize(eng::Fields& fields) {
    fields.Field("redDot", redDot);
    fields.Field("notiData", notiData);
    fields.Field("ignoreData", ignoreData);
}

void GameNotificationIgnoreRegister::Awake() {
    if (notiData.awakeRegit) Bind(&GameNotificationIgnoreRegister::notiData);
    if (ignoreData.awakeRegit) Bind(&GameNotificationIgnoreRegister::ignoreData);
    // Called even when nothing was bound, so the dot does not keep the state it had in the
    // template.
    UpdateActive();
}

void GameNotificationIgnoreRegister::OnDestroy() {
    notiData.subscription.Dispose();
    ignoreData.subscription.Dispose();
}

void GameNotificationIgnoreRegister::Init() {
    // Data with awakeRegit were handled in Awake and are passed over. Calling Init again is
    // harmless, as Bind replaces the earlier subscription.
    if (!ignoreData.awakeRegit) {
        Bind(&GameNotificationIgnoreRegister::ignoreData);
        UpdateActive();
    }
    if (!notiData.awakeRegit) {
        Bind(&GameNotificationIgnoreRegister::notiData);
        UpdateActive();
    }
}

void GameNotificationIgnoreRegister::UpdateRedDotPos(eng::Vec3 worldPos) {
    if (eng::SceneObject* dot = redDot.Get()) dot->GetTransform().SetPosition(worldPos);
}

void GameNotificationIgnoreRegister::UpdateActive() {
    GameNotificationSystem* system = GameNotificationSystem::Instance();
    // Looked up on each call, so the silencing entry counts even while ignoreData is unbound. The
    // subscription is still needed for a change of that entry to refresh the dot by itself.
    const std::shared_ptr<GameNotificationSystem::NotificationData> ignored =
        system ? system->GetData(ignoreData.category, ignoreData.targetIdx, ignoreData.targetSubIdx)
               : nullptr;
    const bool silenced = ignored && ignored->on.Value();
    ProjectUtility::SetActiveCheck(redDot.Get(), notiData.on && !silenced);
}

// Replaces the Data's earlier subscription; with no entry it is left unbound.
void GameNotificationIgnoreRegister::Bind(Data GameNotificationIgnoreRegister::*member) {
    Data& data = this->*member;
    data.subscription.Dispose();
    GameNotificationSystem* system = GameNotificationSystem::Instance();
    const std::shared_ptr<GameNotificationSystem::NotificationData> entry =
        system ? system->GetData(data.category, data.targetIdx, data.targetSubIdx) : nullptr;
    if (!entry) return;
    // The callback keeps a ref and a member pointer instead of the address of the Data, so it can
    // check that the component still exists before writing into it.
    data.subscription =
        entry->on.Subscribe([self = eng::Ref<GameNotificationIgnoreRegister>(this), member](bool on) {
            GameNotificationIgnoreRegister* live = self.Get();
            if (!live) return;
            Data& bound = live->*member;
            // The inequality flips the value when reverse is set: an entry that is on with reverse
            // true is stored as off.
            bound.on = on != bound.reverse;
            live->UpdateActive();
        });
}
