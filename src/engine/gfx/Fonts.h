#pragma once
// System fonts through fontconfig and text measurement. Works without an open Renderer (layout in tests).
//
// Faces: text in "Noto Sans CJK KR" (Latin, Hangul, Kana, Han), switching to "Noto Sans CJK JP" for a text
// that contains kana (Japanese forms of shared Han characters); colour emoji in "Noto Color Emoji", a
// bitmap font rasterised at its one size (109) and scaled. A missing family is reported with the Debian
// package that provides it (fonts-noto-cjk, fonts-noto-color-emoji).
#include <string>
#include <string_view>
#include "engine/core/Vec.h"
#include "engine/gfx/TextStyle.h"

namespace eng::gfx {

struct FontFamilies {
    std::string korean = "Noto Sans CJK KR";
    std::string japanese = "Noto Sans CJK JP";
    std::string emoji = "Noto Color Emoji";
    std::string cjkPackage = "fonts-noto-cjk";  // named in the error when a text family is missing
    std::string emojiPackage =
        "fonts-noto-color-emoji";  // named in the error when the emoji family is missing
};

struct FontFile {
    std::string path;
    int faceIndex = 0;  // inside a .ttc collection
};

// Looks `family` up through fontconfig. False (with `error` naming the family and `package` to install)
// when no installed font has exactly that family.
bool FindFontFile(std::string_view family, std::string_view package, FontFile& out, std::string* error);

class Fonts {
  public:
    // Replaces the families (drops every open font and cached layout). Defaults are the Noto ones.
    static void Configure(const FontFamilies& families);
    static const FontFamilies& Families();
    // Opens the faces now; false with the first missing family's message (also logged once per family).
    // Drawing and measuring call this lazily; a missing face draws nothing.
    static bool EnsureLoaded(std::string* error);
    // Drops every open font, cached layout and glyph texture (shutdown, tests).
    static void Shutdown();
};

// Size in style units (width of the widest line, height of all lines) of `utf8` laid out with `style`;
// wrapWidth > 0 wraps (when style.wrap) at that width. Zero when the fonts are missing.
Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0.f);

}  // namespace eng::gfx
