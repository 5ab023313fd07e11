#pragma once
// GameNotificationRegister: shows a screen's red dot while one red-dot entry of GameNotificationSystem is
// on (with `reverse`, while it is off). Template fields:
//     {"type": "GameNotificationRegister", "awakeRegit": true, "category": "UpgradePopup",
//      "targetIdx": -1, "targetSubIdx": -1, "redDot": "RedDot", "reddotCount": "RedDot/Count",
//      "reverse": false, "anyCheckInCategory": false}
// With awakeRegit it binds when it is created: to the entry when the system has it, else it waits for
// the entry's category to be added (a screen made before the system's Create) and binds then. The
// optional count label shows the entry's onCount. With anyCheckInCategory every entry of the category
// takes part and any one on lights the dot. Without awakeRegit the owner binds it with Init.
// The subscriptions last as long as the component, hidden or not.
#include <cstdint>

#include "Game/Systems/GameNotificationSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/rx/Bag.h"

namespace eng::ui {
class Text;
}

class GameNotificationRegister : public eng::Component {
  public:
    using NotificationCategory = GameNotificationSystem::NotificationCategory;

    bool awakeRegit = false;
    NotificationCategory category = NotificationCategory::UpgradePopup;
    int32_t targetIdx = -1;
    int32_t targetSubIdx = -1;
    eng::Ref<eng::SceneObject> redDot;
    eng::Ref<eng::ui::Text> reddotCount;  // optional
    bool reverse = false;
    bool anyCheckInCategory = false;

    // ---- run-time set-up (for awakeRegit false; the ids and category are stored either way) ----
    // Binds to the entry of the stored category with these ids when it exists and shows the dot by it.
    void Init(int _targetIdx, int _targetSubIdx);
    // Binds to that entry when it exists.
    void Init(NotificationCategory _category, int _targetIdx, int _targetSubIdx, bool _reverse);
    // Store a new dot or category; nothing else.
    void SetReddot(eng::SceneObject* dot) { redDot = eng::Ref<eng::SceneObject>(dot); }
    void SetCategory(NotificationCategory _category) { category = _category; }
    // Ends every subscription, sets the ids to -1 and hides the dot.
    void RemoveRegist();
    // Moves the dot to a world position.
    void UpdateRedDotPos(eng::Vec3 worldPos);
    // Shows or hides the dot by the entry (by the whole category with anyCheckInCategory).
    void UpdateActive();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<GameNotificationSystem::NotificationData> FindEntry() const;
    void Subscribe(const GameNotificationSystem::NotificationData& entry);
    void WaitForCategory(GameNotificationSystem& system);
    void SubscribeCategory(const GameNotificationSystem::NotificationList& entries);
    void ShowByEntry(const GameNotificationSystem::NotificationData* entry);
    void ShowByCategory();
    void ShowDot(bool show);

    eng::rx::Bag valueSubscriptions;
    eng::rx::Bag categoryWait;
};
