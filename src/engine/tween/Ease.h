#pragma once
// Easing curves: map a tween's linear progress (0..1) to the eased progress. Every curve starts at
// exactly 0 and ends at exactly 1; Back and Elastic overshoot in between (roughly -0.1..1.1 and
// -0.4..1.4). Pure functions.
#include <array>
#include <string_view>

namespace eng::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Every curve, in declaration order (name tables for authored data).
inline constexpr std::array kAllEases{
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::OutBounce,
};

// t is the linear progress, usually 0..1 (values outside are clamped).
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace eng::tween
