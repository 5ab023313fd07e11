#pragma once
// UI_TroubleBubble: the bubble over a broken cooking station; its look is all the template's.
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"

class UI_TroubleBubble : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/UI_TroubleBubble", false, false};
};
