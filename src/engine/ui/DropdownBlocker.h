#pragma once
// Part of an open dropdown list, made from code while it is open (never from templates): the full-screen
// blocker under the list that closes it when something else is clicked.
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

}  // namespace eng::ui
