/*
 * Shows a 0..1 value by writing the anchors of a fill rect. Both value setters go through Set,
 * which cleans the input, ignores repeats, updates the fill and then optionally notifies. Changing
 * the fill rect or direction recomputes the anchors from the stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/Fields.h"

namespace eng::ui {

namespace {
constexpr EnumName<SliderDirection> kDirectionNames[] = {
    {"LeftToRight", SliderDirection::LeftToRight},
    {"RightToLeft", SliderDirection::RightToLeft},
    {"BottomToTop", SliderDirection::BottomToTop},
    {"TopToBottom", SliderDirection::TopToBottom},
};
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // A ratio over a zero denominator (0 / 0) shows as empty rather than poisoning the fill's anchors.
    value = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
    // Compared after clamping, so setting 1.5 on a full slider counts as no change.
    if (value == value_) return;
    value_ = value;
    UpdateFill();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateFill();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect_.Get();
    if (!fill) return;
    RectAnchors a = fill->Anchors();
    // Both axes restart at full span, so a change of direction leaves nothing over from the
    // previous axis.
    a.anchorMin = {0.f, 0.f};
    a.anchorMax = {1.f, 1.f};
    switch (direction_) {
        case SliderDirection::LeftToRight:
            a.anchorMax.x = value_;
            break;
        case SliderDirection::RightToLeft:
            // The fill grows from the right: a value of 0.3 spans 0.7..1.
            a.anchorMin.x = 1.f - value_;
            break;
        case SliderDirection::BottomToTop:
            a.anchorMax.y = value_;
            break;
        case SliderDirection::TopToBottom:
            a.anchorMin.y = 1.f - value_;
            break;
    }
    if (!(a == fill->Anchors())) fill->SetAnchors(a);
}

void Slider::Serialize(Fields& f) {
    f.Field("value", value_);
    f.Field("fillRect", fillRect_);
    f.Field("direction", direction_, kDirectionNames);
    // Reading writes value_ without going through Set, so the range is enforced here.
    if (f.IsReading()) value_ = std::clamp(value_, 0.f, 1.f);
}

}  // namespace eng::ui
