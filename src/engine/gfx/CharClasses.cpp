/*
 * Sorts single code points into the classes that line breaking and emoji handling ask about,
 * without any state. The classes overlap, so a caller has to weigh several answers: small kana,
 * for instance, are breakable by script yet must not start a line.
 */
#include "engine/gfx/CharClasses.h"

namespace eng::gfx::chars {

bool IsKana(char32_t c) {
    // Hiragana and katakana, the small phonetic extensions, and halfwidth katakana.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsCjkBreakable(char32_t c) {
    // Hangul syllables lie outside these ranges, so Korean text gets false here.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsNoBreakBefore(char32_t c) {
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'」':
        case U'』':
        case U'）':
        case U'】':
        case U'！':
        case U'？':
        case U'ー':
        case U'々':
        case U'ぁ':
        case U'ぃ':
        case U'ぅ':
        case U'ぇ':
        case U'ぉ':
        case U'っ':
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'ァ':
        case U'ィ':
        case U'ゥ':
        case U'ェ':
        case U'ォ':
        case U'ッ':
        case U'ャ':
        case U'ュ':
        case U'ョ':
        case U'・':
        case U'：':
        case U'；':
        case U'～':
        case U'…':
        case U'!':
        case U'?':
        case U'.':
        case U',':
        case U')':
            return true;
        default:
            return false;
    }
}

bool IsSpace(char32_t c) {
    // The ideographic space U+3000 counts too, and IsCjkBreakable also accepts it. The no-break
    // space U+00A0 does not count.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsEmojiBase(char32_t c) {
    // Skin tones are cut out because they modify the emoji before them and belong to
    // IsEmojiContinuation. Regional indicators do fall inside the range, so both tests are true
    // for them.
    return (c >= 0x1F000 && c <= 0x1FAFF) && !(c >= 0x1F3FB && c <= 0x1F3FF);
}

bool IsEmojiOptional(char32_t c) {
    return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2190 && c <= 0x21FF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 ||
           c == 0x2122 || c == 0x2139 || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

bool IsEmojiContinuation(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

bool IsRegionalIndicator(char32_t c) {
    // A flag is a pair of these; this looks at one code point, so pairing is left to the caller.
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

}  // namespace eng::gfx::chars
