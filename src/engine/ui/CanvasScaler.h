#pragma once
// eng::ui::CanvasScaler: on a root screen-space canvas, scales canvas units so that the reference
// resolution fits the screen. Template fields:
//     {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize" | "ConstantPixelSize",
//      "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "scaleFactor": 1}
// matchWidthOrHeight 0 follows the width, 1 the height, values between blend them geometrically.
#include "engine/core/Vec.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

// Logical screen px per canvas unit for a screen of `screen` logical px.
float ScaleForScreen(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

class CanvasScaler final : public UIComponent {
  public:
    ScaleMode GetScaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode mode) { mode_ = mode; }
    Vec2 ReferenceResolution() const { return reference_; }  // canvas units, typical 1080 x 1920
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    float MatchWidthOrHeight() const { return match_; }  // 0..1
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    float ConstantScaleFactor() const { return constant_; }  // ConstantPixelSize mode
    void SetConstantScaleFactor(float s) { constant_ = s; }

    float ScaleFactorFor(Vec2 screen) const;

    void Serialize(Fields& fields) override;

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080.f, 1920.f};
    float match_ = 0.f;
    float constant_ = 1.f;
};

}  // namespace eng::ui
