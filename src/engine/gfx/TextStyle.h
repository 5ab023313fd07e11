#pragma once
// How a piece of text is drawn: size, colour, alignment in its box, wrapping, rich text.
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"

namespace eng::gfx {

struct TextStyle {
    float sizePx =
        36.f;  // font size in the units of the text's box (logical px for screen UI), typical 20..120
    Color color =
        Color::White();  // multiplies every glyph; colour emoji keep their colours and take only alpha
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;  // break lines at word (or, for CJK, character) boundaries to fit the box width
    bool richText =
        false;  // <color=#RRGGBB[AA]>..</color> and <size=N>..</size> tags (N in the same units as sizePx)
    float lineSpacing = 1.f;  // multiple of the font's line height, typical 0.8..1.5
    constexpr bool operator==(const TextStyle&) const = default;
};

}  // namespace eng::gfx
