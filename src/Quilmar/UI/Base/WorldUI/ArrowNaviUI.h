#pragma once
// ArrowNaviUI: the guidance arrow over the next place the player should go.
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"

class ArrowNaviUI : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/ArrowNaviUI", false, false};
};
