#pragma once
// The character classes text layout needs (decoding is eng::utf8's).

namespace eng::gfx::chars {

bool IsKana(char32_t c);
// Han ideographs, kana and CJK punctuation: lines may break before and after each one.
bool IsCjkBreakable(char32_t c);
// Characters that must not start a line (closing punctuation, small kana, prolonged sound mark).
bool IsNoBreakBefore(char32_t c);
bool IsSpace(char32_t c);
// Code points that are colour emoji by default, whatever follows.
bool IsEmojiBase(char32_t c);
// Symbols that are emoji only when asked for (followed by U+FE0F) or when the text font lacks them.
bool IsEmojiOptional(char32_t c);
// Continuations that belong to the emoji before them: ZWJ, variation selectors, skin tones, keycap, tags.
bool IsEmojiContinuation(char32_t c);
bool IsRegionalIndicator(char32_t c);

}  // namespace eng::gfx::chars
