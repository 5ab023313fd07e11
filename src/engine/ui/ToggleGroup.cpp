/*
 * Keeps the toggles that have joined and makes them exclusive by calling back into them. A toggle
 * that turns on, or joins while on, has the others switched off through SetIsOn(false), so their
 * listeners fire. Turning off does not call back into the group, which ends the exchange. Null
 * references are skipped by the loops and dropped at the next Register or Unregister.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].Get()) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return t.IsNull(); });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
    // The latest to join wins: if A is on and B registers while on, A goes off.
    if (toggle.IsOn()) NotifyToggleOn(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.IsNull() || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // By index: listeners of the toggles switched off may change the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].Get();
        if (other && other != &toggle && other->IsOn()) other->SetIsOn(false);
    }
}

void ToggleGroup::Serialize(Fields& f) {
    f.Field("allowSwitchOff", allowSwitchOff_);
}

}  // namespace eng::ui
