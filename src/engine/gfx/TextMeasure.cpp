/*
 * Returns the size of the cached layout; empty text or a non-positive font size gives a default
 * Vec2.
 */
#include "engine/gfx/Fonts.h"
#include "engine/gfx/TextLayout.h"

namespace eng::gfx {

Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    if (utf8.empty() || style.sizePx <= 0) return {};
    return TextLayoutCache::Instance().Get(utf8, style, wrapWidth, 1.f, false).size;
}

}  // namespace eng::gfx
