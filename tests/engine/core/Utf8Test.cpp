/*
 * Checks the UTF-8 decoder and the helpers that measure text with it. Each table case is copied
 * into a heap block of its exact size, then decoded and compared with the expected code points,
 * counts or byte offsets. The cases share one rule: a malformed sequence yields the replacement
 * character and decoding resumes at the next byte that could begin something, so counting, prefix
 * and last-character lookups must split bad text exactly as stepwise decoding does.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
namespace {

constexpr char32_t R = utf8::kReplacement;

// The bytes in a heap block of exactly their size, so the sanitizer catches any read past the end
// (a std::string's terminator would hide it).
class ExactBytes {
  public:
    explicit ExactBytes(std::string_view bytes)
        : size_(bytes.size()), data_(std::make_unique<char[]>(bytes.size())) {
        std::memcpy(data_.get(), bytes.data(), bytes.size());
    }
    std::string_view View() const { return {data_.get(), size_}; }

  private:
    size_t size_;
    std::unique_ptr<char[]> data_;
};

// Calls Next until the position reaches the end of the text, collecting one entry per call, so the
// result's length is also the number of code points expected from CodePointCount.
std::vector<char32_t> DecodeAll(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < text.size();) {
        const size_t before = pos;
        out.push_back(utf8::Next(text, pos));
        // A decoder that fails to advance would loop here forever, and one that oversteps would
        // hide a bad read, so either ends the loop with a failure.
        if (pos <= before || pos > text.size()) {
            ADD_FAILURE() << "position moved from " << before << " to " << pos;
            break;
        }
    }
    return out;
}

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadSequenceOnce) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // Some literals are split in two because a hex escape swallows every hex digit after it:
    // "\xBFB" would be read as one escape, not as BF followed by the letter B.
    const Case cases[] = {
        {"empty", "", {}},
        {"ASCII and NUL", std::string("A\0z", 3), {U'A', 0, U'z'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"ends of each length",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
        {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
        {"overlong two-byte", "\xC0\xAF\xC1\xBF", {R, R, R, R}},
        {"overlong three-byte", "\xE0\x80\xAF\xE0\x9F\xBF", {R, R, R, R, R, R}},
        {"overlong four-byte", "\xF0\x80\x80\xAF\xF0\x8F\xBF\xBF", {R, R, R, R, R, R, R, R}},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", {R, R, R, R, R, R}},
        {"a surrogate pair spelt out", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"leads that never start a sequence", "\xF5\x80\xF8\xFE\xFF", {R, R, R, R, R}},
        {"stray continuation between letters",
         "A\x80\xBF"
         "B",
         {U'A', R, R, U'B'}},
        {"cut short before a letter",
         "\xE2\x82"
         "A\xF0\x9F\x98"
         "B",
         {R, U'A', R, U'B'}},
        {"cut short by the end, 2 bytes", "a\xC3", {U'a', R}},
        {"cut short by the end, 3 bytes", "a\xE2\x82", {U'a', R}},
        {"cut short by the end, 4 bytes", "a\xF0\x9F\x98", {U'a', R}},
        {"a lead where a continuation belongs", "\xC3\xC3\xA9\xE2\xE2\x82\xAC", {R, 0xE9, R, 0x20AC}},
        {"the replacement character itself", "\xEF\xBF\xBD", {R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactBytes bytes(c.bytes);
        EXPECT_EQ(DecodeAll(bytes.View()), c.expected);
        // Counting must agree with decoding on malformed text too: E2 82 before a letter counts
        // once, while the overlong E0 80 AF counts three times, since 80 cannot follow E0.
        EXPECT_EQ(utf8::CodePointCount(bytes.View()), c.expected.size());
    }
}

TEST(Utf8Test, NextAtTheEndStaysPut) {
    const ExactBytes bytes("ab");
    // Position 2 is exactly the end and 7 is beyond it; both must return the replacement character
    // without reading or moving.
    size_t pos = 2;
    EXPECT_EQ(utf8::Next(bytes.View(), pos), R);
    EXPECT_EQ(pos, 2u);
    pos = 7;
    EXPECT_EQ(utf8::Next(bytes.View(), pos), R);
    EXPECT_EQ(pos, 7u);
}

TEST(Utf8Test, PrefixAndLastCodePointFollowTheDecoder) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t count;
        size_t prefixBytes;
        size_t lastStart;
    };
    // In the mixed-length case three code points take 1 + 2 + 3 = 6 bytes, and the last one, four
    // bytes long, starts at offset 6. The spelt-out surrogate gives one replacement per byte, so
    // two code points end at offset 2 and the last starts at 3.
    const Case cases[] = {
        {"empty", "", 3, 0, 0},
        {"none wanted", "abc", 0, 0, 2},
        {"more wanted than there are", "a\xC3\xA9", 5, 3, 1},
        {"whole code points only", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 6, 6},
        {"a cut-short sequence is one",
         "a\xE2\x82"
         "b",
         2, 3, 3},
        {"a cut-short sequence at the end", "a\xE2\x82", 1, 1, 1},
        {"stray continuations are one each", "a\x80\x80", 2, 2, 2},
        {"a surrogate is three", "a\xED\xA0\x80", 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactBytes bytes(c.bytes);
        EXPECT_EQ(utf8::PrefixBytes(bytes.View(), c.count), c.prefixBytes);
        EXPECT_EQ(utf8::LastCodePointStart(bytes.View()), c.lastStart);
    }
}

}  // namespace
}  // namespace eng
