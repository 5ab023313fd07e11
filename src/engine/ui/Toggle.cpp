/*
 * Each change of state runs through Set, which stores the value, tints the check graphic, has the
 * group switch its other toggles off and only then tells this toggle's listeners. Group membership
 * follows the enabled state: OnEnable registers, OnDisable unregisters, and SetGroup moves an
 * active toggle from the old group to the new one.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/Fields.h"
#include "engine/ui/ToggleGroup.h"

namespace eng::ui {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// An unchanged value returns early, so repeating a state notifies no one. `notify` covers this
// toggle's listeners alone: those of toggles the group switches off still fire.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (on) {
        if (ToggleGroup* g = group_.Get(); g && IsActiveAndEnabled()) g->NotifyToggleOn(*this);
    }
    if (notify) {
        onValueChanged.Invoke(on);
        onValueChangedBinding_.Invoke();
    }
}

void Toggle::SetCheckGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && IsActiveAndEnabled()) old->Unregister(*this);
    group_ = group;
    if (group && IsActiveAndEnabled()) group->Register(*this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetTint({1.f, 1.f, 1.f, isOn_ ? 1.f : 0.f});
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::Serialize(Fields& f) {
    SerializeSelectable(f);
    f.Field("isOn", isOn_);
    f.Field("graphic", graphic_);
    f.Field("group", group_);
    f.Field("onValueChanged", onValueChangedBinding_);
}

}  // namespace eng::ui
