#pragma once
// PopupDragTuto: the hint to drag, shown on the first start of stage 1: a hand sliding over the joystick
// area. Its template carries the picture and the close button (the whole screen); the opener starts the
// guidance in its close action.
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"

class PopupDragTuto : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupDragTuto", false, false};
};
