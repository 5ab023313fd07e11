#pragma once
// PopupOption: the options popup: sound switches and the language.
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"

class PopupOption : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupOption", false, false};
};
