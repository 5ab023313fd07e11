#pragma once
// The parts of an open dropdown list, made from code while it is open (never from templates): the
// blocker that closes the list when something else is clicked, and the items that pick an option.
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class Dropdown;

class DropdownBlocker final : public UIComponent, public IPointerClickHandler {
  public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData& event) override;
};

class DropdownItem final : public UIComponent, public IPointerClickHandler {
  public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace eng::ui
