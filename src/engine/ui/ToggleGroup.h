#pragma once
// eng::ui::ToggleGroup: at most one of its toggles is on. Template fields: {"type": "ToggleGroup",
// "allowSwitchOff": false}. Toggles join it through their "group" field while they are enabled.
#include <vector>
#include "engine/core/Ref.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class Toggle;

class ToggleGroup final : public UIComponent {
  public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    // Toggle plumbing.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

    void Serialize(Fields& fields) override;

  private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng::ui
