#pragma once
// Simple rich text: <color=#RRGGBB> (or #RRGGBBAA) ... </color> and <size=N> ... </size>, nested in any
// order. A tag that is malformed, unknown or closes nothing open stays in the text as written. The parse
// yields the visible text and runs of it sharing one style.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Vec.h"

namespace eng::ui {

struct TextRun {
    uint32_t begin = 0;   // byte offset into RichText::plain
    uint32_t length = 0;  // bytes (UTF-8), never 0
    bool hasColor = false;
    Color color;  // meaningful when hasColor; replaces the text's colour (its alpha still fades)
    bool hasSize = false;
    float size = 0.f;  // font size in the text's units when hasSize

    bool SameStyle(const TextRun& o) const {
        return hasColor == o.hasColor && (!hasColor || color == o.color) && hasSize == o.hasSize &&
               (!hasSize || size == o.size);
    }
};

struct RichText {
    std::string plain;          // the text without its tags
    std::vector<TextRun> runs;  // cover `plain` in order, adjacent runs differ in style

    std::string_view RunText(const TextRun& run) const {
        return std::string_view(plain).substr(run.begin, run.length);
    }
};

// Parses `source` into `out`, reusing its buffers (no allocation once they are large enough).
void ParseRichText(std::string_view source, RichText& out);

// "#RRGGBB" or "#RRGGBBAA" (hex digits either case); false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace eng::ui
