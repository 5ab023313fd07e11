#pragma once
// eng::ui::Toggle: an on/off switch. Template fields: the Selectable ones plus
//     "isOn": false, "graphic": "Checkmark" (shown while on), "group": "../Tabs" (a ToggleGroup),
//     "onValueChanged": [{"target": "Path", "method": "Refresh"}]
// A click flips it (a toggle of a group that does not allow switching off stays on). SetIsOn from code
// sets it like a click does, listeners and group included, even when not interactable.
#include "engine/assets/EventBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* g);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;
    void Serialize(Fields& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    EventBinding onValueChangedBinding_;
};

}  // namespace eng::ui
