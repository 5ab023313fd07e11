/*
 * A ring of 64 remembered widths: Keep overwrites the slot at next_ and steps on, Find scans the
 * slots, and both turn away texts over 48 bytes, so those miss every time.
 */
#include "engine/gfx/TextWidthMemo.h"

#include <cstring>

namespace eng::gfx {

std::optional<int> TextWidthMemo::Find(FontFace face, int pixelSize, std::string_view text) const {
    if (text.size() > kLongest) return std::nullopt;
    for (const Entry& e : entries_) {
        // Lengths must match before memcmp runs, so bytes left in the slot by a longer text are
        // not compared.
        if (e.used && e.face == face && e.pixelSize == pixelSize && e.length == text.size() &&
            std::memcmp(e.text.data(), text.data(), text.size()) == 0)
            return e.width;
    }
    return std::nullopt;
}

void TextWidthMemo::Keep(FontFace face, int pixelSize, std::string_view text, int width) {
    if (text.size() > kLongest) return;
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    e.used = true;
    e.face = face;
    e.pixelSize = pixelSize;
    e.width = width;
    e.length = static_cast<uint8_t>(text.size());
    std::memcpy(e.text.data(), text.data(), text.size());
}

void TextWidthMemo::Clear() {
    entries_ = {};
    next_ = 0;
}

}  // namespace eng::gfx
