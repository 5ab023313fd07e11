/*
 * Passes a click on to the owner's Hide; a null owner does nothing.
 */
#include "engine/ui/DropdownBlocker.h"

#include "engine/ui/Dropdown.h"

namespace eng::ui {

void DropdownBlocker::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.Get()) d->Hide();
}

}  // namespace eng::ui
