#pragma once
// Part of an open dropdown list, made from code while it is open (never from templates): one option's
// row, which picks that option when clicked. The list hangs outside the dropdown's own tree, so the row
// asks the dropdown: while it is not interactable (a canvas group above it switched input off) a click
// only closes the list.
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
