#pragma once
// Part of an open dropdown list, made from code while it is open (never from templates): one option's
// row, which picks that option when clicked.
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class Dropdown;

class DropdownItem final : public UIComponent, public IPointerClickHandler {
  public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace eng::ui
