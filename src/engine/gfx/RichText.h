#pragma once
// Splits text with <color=..>..</color> and <size=N>..</size> tags into styled spans. <b> and <i> (and
// their closing tags) are dropped; any other '<' stays literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Vec.h"

namespace eng::gfx {

struct TextSpan {
    std::string text;
    float sizePx = 0;            // style units
    std::optional<Color> color;  // none: the style's colour
};

// Appends the spans of `utf8` to `out`; `richText` off gives one span of the whole text.
void SplitRichText(std::string_view utf8, bool richText, float baseSizePx, std::vector<TextSpan>& out);

// "#RRGGBB", "#RRGGBBAA" or a basic colour name (red, green, blue, white, black, yellow, orange, grey).
std::optional<Color> ParseColorText(std::string_view text);

}  // namespace eng::gfx
