#pragma once
// The widths of the texts measured last, by face, pixel size and text. A layout measures a label's words
// and then its runs, the same text for a one-word label such as a money amount, and a label is laid out
// for its preferred size and again for its box: with the memo each new text is measured once. Fixed
// storage, so that it never allocates; long texts are not kept. Internal to gfx.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include "engine/gfx/FontFaces.h"

namespace eng::gfx {

class TextWidthMemo {
  public:
    static constexpr size_t kEntries = 64;
    static constexpr size_t kLongest = 48;  // bytes of text kept

    std::optional<int> Find(FontFace face, int pixelSize, std::string_view text) const;
    // Takes the place of the oldest entry.
    void Keep(FontFace face, int pixelSize, std::string_view text, int width);
    void Clear();

  private:
    struct Entry {
        bool used = false;
        FontFace face{};
        uint8_t length = 0;
        int pixelSize = 0;
        int width = 0;
        std::array<char, kLongest> text{};
    };
    std::array<Entry, kEntries> entries_{};
    size_t next_ = 0;
};

}  // namespace eng::gfx
