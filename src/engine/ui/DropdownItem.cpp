#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace eng::ui {

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.Get()) d->Pick(index);
}

}  // namespace eng::ui
