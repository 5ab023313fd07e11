#pragma once
// PopupUpgrade: the upgrade popup: food levels and the stage's one-time upgrades, in two tabs.
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"

class PopupUpgrade : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupUpgrade", false, false};

    // Fills both tabs; the load action of every opening.
    void Init();
    // Tab buttons: the one-time upgrades, the food levels.
    void OnClickFacility();
    void OnClickProduct();
};
