#pragma once
// eng::ui::Button: a click target. Template fields: the Selectable ones plus
//     "onClick": [{"target": "Path", "method": "Open"}]        (event wiring, EventBinding.h)
// A tap that goes down and comes up over the button clicks it while it is interactable. Click() from code
// always clicks (code listeners first, then the template's bindings).
#include "engine/assets/EventBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick;

    void Click();
    const EventBinding& ClickBinding() const { return onClickBinding_; }

    void OnPointerClick(PointerEventData& event) override;
    void Serialize(Fields& fields) override;

  private:
    EventBinding onClickBinding_;
};

}  // namespace eng::ui
