#pragma once
// Base of the UI components the canvas walk looks at. The walk meets each component once and asks its
// role, instead of probing every object for every UI type.
#include <cstdint>
#include "engine/core/Component.h"

namespace eng::ui {

enum class UIRole : uint8_t {
    Other,
    RectTransform,
    Canvas,
    CanvasGroup,
    Graphic,
    RectMask,
    LayoutGroup,
    SizeFitter
};

class UIComponent : public Component {
  public:
    virtual UIRole Role() const { return UIRole::Other; }
};

}  // namespace eng::ui
