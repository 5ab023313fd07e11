#pragma once
// PopupNextStage: the next-stage popup: the three conditions of leaving the stage, and the move.
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"

class PopupNextStage : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupNextStage", false, false};

    // Fills the popup and subscribes for this opening; the load action of every opening.
    void Init();
    // Recomputes the bars and the move button; the upgrade popup's close runs it on the cached popup.
    void UpgradeSliderCheck();
};
