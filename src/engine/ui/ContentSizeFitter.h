#pragma once
// eng::ui::ContentSizeFitter: sizes its own rect to its content's preferred size (its layout group's, or
// its text's). Template fields: {"type": "ContentSizeFitter", "horizontalFit": "Unconstrained" |
// "PreferredSize", "verticalFit": "Unconstrained" | "PreferredSize"}. Applied by the layout pass, children
// first, so nested fitted groups grow outwards.
#include "engine/ui/UIComponent.h"

namespace eng::ui {

enum class FitMode : uint8_t { Unconstrained, PreferredSize };

class ContentSizeFitter final : public UIComponent {
  public:
    UIRole Role() const override { return UIRole::SizeFitter; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Serialize(Fields& fields) override;
};

}  // namespace eng::ui
