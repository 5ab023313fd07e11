/*
 * Pointer clicks must pass the interactable check before Click(), which fires onClick ahead of the
 * bindings filled through Serialize.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Fields.h"

namespace eng::ui {

void Button::Click() {
    onClick.Invoke();
    onClickBinding_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::Serialize(Fields& f) {
    SerializeSelectable(f);
    f.Field("onClick", onClickBinding_);
}

}  // namespace eng::ui
