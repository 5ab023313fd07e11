#pragma once
// GameNotificationMultiRegister: shows a screen's red dot while any of several red-dot entries is on
// (each entry read through its own `reverse`). Template fields:
//     {"type": "GameNotificationMultiRegister", "redDot": "RedDot", "listNoti": [
//         {"awakeRegit": true, "category": "UpgradePopup"}, {"awakeRegit": true, "category":
//         "UpgradeProduct"}]}
// Entries with awakeRegit bind when the component is created, provided the system has them then; the
// others wait for Init, or come with Add. An empty list never shows the dot.
#include <vector>

#include "Game/UI/Component/NotificationRegisterData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

class GameNotificationMultiRegister : public eng::Component {
  public:
    using Data = NotificationRegisterData;
    using NotificationCategory = GameNotificationSystem::NotificationCategory;

    eng::Ref<eng::SceneObject> redDot;
    std::vector<Data> listNoti;

    // Binds the first Data of the category, when it has no awakeRegit, to its entry (by its own target ids:
    // the ids given are not read, as every entry has -1, -1), replacing its earlier subscription.
    void Init(NotificationCategory category, int _targetIdx, int _targetSubIdx);
    // Appends a Data bound at run time and binds it when its entry exists.
    void Add(NotificationCategory _category, int _targetIdx, int _targetSubIdx, bool _reverse);
    // Moves the dot to a world position.
    void UpdateRedDotPos(eng::Vec3 worldPos);
    // Shows the dot exactly while some Data is on.
    void UpdateActive();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind(size_t index);
};
