#pragma once
// Nine-way alignment inside a rect: text in its box, children of a layout group in its padding box.
#include <cstdint>
#include "engine/assets/Fields.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng::ui {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// Fractions of the free space left of / above the content: x 0 left .. 1 right, y 0 top .. 1 bottom.
constexpr Vec2 AlignmentFractions(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

constexpr gfx::HAlign HorizontalOf(TextAnchor a) {
    return static_cast<gfx::HAlign>(static_cast<int>(a) % 3);
}
constexpr gfx::VAlign VerticalOf(TextAnchor a) {
    return static_cast<gfx::VAlign>(static_cast<int>(a) / 3);
}

}  // namespace eng::ui
