#pragma once
// eng::ui::Slider: shows a value 0..1 by stretching a fill rect across its parent (display only; it
// takes no input). Template fields:
//     {"type": "Slider", "value": 0.5, "fillRect": "Fill Area/Fill",
//      "direction": "LeftToRight" | "RightToLeft" | "BottomToTop" | "TopToBottom"}
// The fill rect's anchors are written: along the direction they span 0..value, across it 0..1.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public UIComponent {
  public:
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to 0..1 (NaN reads as 0); listeners hear only real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    void Serialize(Fields& fields) override;

  protected:
    void Awake() override { UpdateFill(); }

  private:
    void Set(float value, bool notify);
    void UpdateFill();

    float value_ = 0.f;
    Ref<RectTransform> fillRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace eng::ui
