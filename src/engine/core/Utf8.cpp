#include "engine/core/Utf8.h"

namespace eng::utf8 {
namespace {

struct Lead {
    int length;           // 0: the byte cannot start a sequence
    unsigned char first;  // the payload bits of the lead byte
    // The range the second byte must fall in. The narrow ones after E0, ED, F0 and F4 are what rule out
    // overlong forms, surrogates and values above U+10FFFF (Unicode table 3-7).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, static_cast<unsigned char>(b & 0x1F)};
    if (b == 0xE0) return {3, 0x0, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0xD, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, static_cast<unsigned char>(b & 0x0F)};
    if (b == 0xF0) return {4, 0x0, 0x90, 0xBF};
    if (b == 0xF4) return {4, 0x4, 0x80, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, static_cast<unsigned char>(b & 0x07)};
    return {0, 0};  // continuation bytes, C0, C1 (always overlong) and F5..FF (beyond U+10FFFF)
}

}  // namespace

char32_t Next(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return kReplacement;
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byteAt(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    const Lead lead = LeadOf(b0);
    if (lead.length == 0) {
        ++pos;
        return kReplacement;
    }
    char32_t c = lead.first;
    unsigned char low = lead.low, high = lead.high;
    size_t i = pos + 1;
    for (int n = 1; n < lead.length; ++n, ++i) {
        if (i >= text.size() || byteAt(i) < low || byteAt(i) > high) {
            pos = i;  // the lead and the valid continuations so far are one bad sequence
            return kReplacement;
        }
        c = (c << 6) | (byteAt(i) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    pos = i;
    return c;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
    return count;
}

size_t PrefixBytes(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t seen = 0; seen < count && pos < text.size(); ++seen) Next(text, pos);
    return pos;
}

// Scans from the start: only a forward reading knows where a malformed sequence ends.
size_t LastCodePointStart(std::string_view text) {
    size_t start = 0;
    for (size_t pos = 0; pos < text.size();) {
        start = pos;
        Next(text, pos);
    }
    return start;
}

}  // namespace eng::utf8
