/*
 * A click asks the owner first: interactable picks `index`, otherwise the list hides; without an
 * owner nothing happens.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace eng::ui {

void DropdownItem::OnPointerClick(PointerEventData&) {
    Dropdown* d = owner.Get();
    if (!d) return;
    if (d->IsInteractable())
        d->Pick(index);
    else
        d->Hide();
}

}  // namespace eng::ui
