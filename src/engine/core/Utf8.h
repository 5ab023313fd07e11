#pragma once
// The engine's one UTF-8 decoder. Malformed input (a stray continuation byte, an overlong form, a
// surrogate U+D800..DFFF, a value above U+10FFFF, a sequence cut short) reads as U+FFFD, one per maximal
// ill-formed subpart as Unicode recommends: a bad byte never swallows the good text after it, and no
// read goes past the end of the text.
#include <cstddef>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[pos] and moves pos past it. At or past the end: U+FFFD, pos unchanged.
char32_t Next(std::string_view text, size_t& pos);

// Code points in the text, each malformed sequence counting as one.
size_t CodePointCount(std::string_view text);

// Byte length of the first `count` code points; the whole text when it has fewer.
size_t PrefixBytes(std::string_view text, size_t count);

// Byte offset where the last code point (or malformed sequence) starts; 0 for an empty text.
size_t LastCodePointStart(std::string_view text);

}  // namespace eng::utf8
