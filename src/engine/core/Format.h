#pragma once
// Composite formatting as the game's texts expect it (C#-style string.Format):
//   "{0}", "{1}" ...  index placeholders, any order, repeatable, indexes below 1,000,000
//   "{0,5}" "{0,-5}"  optional alignment: pad to 5 code points on the left / on the right
//   "{0:N0}"          optional format suffix; only N0 is understood (round to an integer, ',' every
//                     three digits) and only for plain decimal text; any other suffix is ignored
//   "{{" "}}"         literal braces
// It never throws: a malformed format (unclosed or empty placeholder, bad index text, index beyond the
// arguments, stray '}') returns the format text unchanged and logs one warning naming it.
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/BigInteger.h"

namespace eng {

// One argument as text, the way C#'s ToString writes it with the invariant culture.
std::string ToFormatText(std::string_view text);
std::string ToFormatText(const std::string& text);
std::string ToFormatText(const char* text);  // null -> ""
std::string ToFormatText(char c);
std::string ToFormatText(bool value);  // "True" / "False"
// Shortest text that reads back to the same value: 1.5 -> "1.5", 2.0 -> "2", 1e15 -> "1E+15",
// 1e-5 -> "1E-05", NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string ToFormatText(double value);
std::string ToFormatText(float value);  // as above, float precision (1e7f -> "1E+07")
std::string ToFormatText(const BigInteger& value);
std::string SignedIntegerText(int64_t value);
std::string UnsignedIntegerText(uint64_t value);
template <std::signed_integral T>
std::string ToFormatText(T value) {
    return SignedIntegerText(value);
}
template <std::unsigned_integral T>
std::string ToFormatText(T value) {
    return UnsignedIntegerText(value);
}

template <class T>
concept FormatArgument = requires(const T& v) {
    { ToFormatText(v) } -> std::same_as<std::string>;
};

// Arguments already converted to text (e.g. a list of values gathered at run time).
std::string Format(std::string_view format, std::span<const std::string> args);

template <FormatArgument... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return Format(format, std::span<const std::string>{});
    } else {
        const std::array<std::string, sizeof...(A)> texts{ToFormatText(args)...};
        return Format(format, std::span<const std::string>(texts));
    }
}

}  // namespace eng
