/*
 * Computes how many logical pixels one canvas unit covers, from a fixed factor or from the screen
 * and reference sizes, and maps the settings to template fields.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/Fields.h"

namespace eng::ui {

namespace {

constexpr EnumName<ScaleMode> kScaleModeNames[] = {
    {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
};

}  // namespace

float ScaleForScreen(Vec2 screen, Vec2 reference, float match) {
    // Keeps zero or negative sizes out of the division and the logarithm.
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    match = std::clamp(match, 0.f, 1.f);
    // Blending logarithms blends the ratios geometrically: ratios 2 and 1 at match 0.5 give 2^0.5,
    // about 1.41.
    float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constant_ > 0.f ? constant_ : 1.f;
    return ScaleForScreen(screen, reference_, match_);
}

void CanvasScaler::Serialize(Fields& f) {
    f.Field("scaleMode", mode_, kScaleModeNames);
    f.Field("referenceResolution", reference_);
    f.Field("matchWidthOrHeight", match_);
    f.Field("scaleFactor", constant_);
}

}  // namespace eng::ui
