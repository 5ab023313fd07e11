#pragma once
// GameNotificationIgnoreRegister: shows a screen's red dot while one red-dot entry is on and another is
// off (the second one, while on, silences the first). Template fields:
//     {"type": "GameNotificationIgnoreRegister", "redDot": "RedDot",
//      "notiData": {"awakeRegit": true, "category": "UpgradePopup"},
//      "ignoreData": {"awakeRegit": true, "category": "StageClear"}}
// notiData's entry is read through its `reverse`; ignoreData's is read as the system holds it (its
// `reverse` takes no part), and a missing one counts as off. Data with awakeRegit bind when the component
// is created, the others with Init.
#include "Game/UI/Component/NotificationRegisterData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

class GameNotificationIgnoreRegister : public eng::Component {
  public:
    using Data = NotificationRegisterData;

    eng::Ref<eng::SceneObject> redDot;
    Data notiData;
    Data ignoreData;

    // Binds whichever of ignoreData and then notiData has no awakeRegit to its entry, when it exists.
    void Init();
    // Moves the dot to a world position.
    void UpdateRedDotPos(eng::Vec3 worldPos);
    // Shows the dot exactly while notiData is on and ignoreData's entry is off.
    void UpdateActive();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind(Data GameNotificationIgnoreRegister::*member);
};
