/*
 * Forwards clicks to the owning dropdown: the blocker hides it, an item picks its `index`; a null
 * owner is skipped.
 */
#include "engine/ui/DropdownList.h"

#include "engine/ui/Dropdown.h"

namespace eng::ui {

void DropdownBlocker::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.Get()) d->Hide();
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.Get()) d->Pick(index);
}

}  // namespace eng::ui
