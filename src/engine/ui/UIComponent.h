#pragma once
// Base of the UI components the canvas walk looks at. The walk meets each component once, tells UI ones
// by their family mark and asks their role, instead of probing every object for every UI type.
#include <cstdint>
#include "engine/core/Component.h"

namespace eng::ui {

enum class UIRole : uint8_t {
    Other,
    RectTransform,
    Canvas,
    CanvasGroup,
    Graphic,  // every graphic but text
    Text,
    RectMask,
    LayoutGroup,
    SizeFitter
};

class UIComponent : public Component {
  public:
    UIComponent() { SetFamily(&kFamily); }
    virtual UIRole Role() const { return UIRole::Other; }

    // The component as a UI one, or null: a comparison, not a cast.
    static UIComponent* Of(Component& c) {
        return c.Family() == &kFamily ? static_cast<UIComponent*>(&c) : nullptr;
    }

  private:
    static constexpr char kFamily = 0;  // its address marks UI components
};

}  // namespace eng::ui
