#pragma once
// eng::ui::RectMask: clips everything below its object to its rect, for drawing (a clip rect handed to
// the renderer) and for raycasts (points outside it miss). Template: {"type": "RectMask"}. Nested masks
// intersect; a rotated mask clips to its bounding box.
#include "engine/ui/UIComponent.h"

namespace eng::ui {

class RectMask final : public UIComponent {
  public:
    UIRole Role() const override { return UIRole::RectMask; }
};

}  // namespace eng::ui
