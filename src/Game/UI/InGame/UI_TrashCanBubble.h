#pragma once
// UI_TrashCanBubble: the bubble over the trash can; its look is all the template's.
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"

class UI_TrashCanBubble : public InGameFloatingUI {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/InGame/UI_TrashCanBubble", false, false};
};
