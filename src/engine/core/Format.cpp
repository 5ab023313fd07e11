/*
 * Turns values into text and fills format strings with placeholders such as {0,-8:N0}. Arguments
 * reach Format already converted to strings, so the N0 suffix is applied to decimal text by
 * ApplyN0, not to a number. Format scans the string once, has ParsePlaceholder read what stands
 * between the braces, and pads the chosen argument to its width. At the first malformed
 * placeholder it gives up the partial result, and Unformatted logs a warning and returns the
 * format string unchanged.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace eng {
namespace {

// Digits and decimal exponent of the shortest round-trip form: value = 0.D... * 10^(exponent + 1).
struct ShortestDigits {
    bool negative = false;
    std::string digits;  // no leading zeros except for zero itself ("0")
    int exponent = 0;    // of the first digit
};

// Example: -1234.5 is written as "-1.2345e+03" and gives negative, digits "12345" and exponent 3.
// The value must be finite, since the parsing relies on an 'e' in the text; FloatingText handles
// NaN and the infinities beforehand.
template <class F>
ShortestDigits Decompose(F value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // "-d.ddde+XX"
    ShortestDigits out;
    if (text.front() == '-') {
        out.negative = true;
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') out.digits.push_back(c);
    }
    std::string_view exponent = text.substr(e + 1);
    // std::from_chars accepts a leading minus but not a plus.
    if (exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
    return out;
}

// Like C#'s default ToString for floating point: shortest round-trip digits, scientific notation when
// the exponent reaches the type's precision (15 for double, 7 for float) or falls below -4.
template <class F>
std::string FloatingText(F value, int scientificFromExponent) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    ShortestDigits d = Decompose(value);
    std::string out = d.negative ? "-" : "";
    const std::string& digits = d.digits;
    // For a double, 1e15 has exponent 15 and becomes "1E+15", while 123456 has exponent 5 and
    // stays plain. At the low end 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (d.exponent >= scientificFromExponent || d.exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        int magnitude = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (d.exponent < 0) {
        // Example: 0.00123 has digits "123" and exponent -3, so two zeros follow the point.
        out.append("0.").append(static_cast<size_t>(-d.exponent - 1), '0').append(digits);
        return out;
    }
    size_t integerDigits = static_cast<size_t>(d.exponent) + 1;
    // Example: 1200 has digits "12" and exponent 3, so four integer digits are needed and two
    // zeros are added. For 12.5, digits "125" with exponent 1 are split after the second.
    if (digits.size() <= integerDigits) {
        out.append(digits).append(integerDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, integerDigits).append(".").append(digits, integerDigits);
    }
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "N0" on plain decimal text ("-1234.5" -> "-1,235", half away from zero). Other text is returned as is.
std::string ApplyN0(const std::string& text) {
    std::string_view rest = text;
    bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    size_t point = rest.find('.');
    std::string_view integer = rest.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : rest.substr(point + 1);
    auto allDigits = [](std::string_view s) {
        for (char c : s) {
            if (!IsDigit(c)) return false;
        }
        return true;
    };
    // Text such as "True", "NaN" or "1E+15" fails here, so a double large enough for scientific
    // notation keeps that form even under N0.
    if (integer.empty() || !allDigits(integer) || !allDigits(fraction) ||
        (point != std::string_view::npos && fraction.empty())) {
        return text;
    }
    std::string digits(integer);
    // The first fraction digit alone decides whether the fraction is at least a half. The sign was
    // set aside, so rounding up the digits moves away from zero.
    if (!fraction.empty() && fraction.front() >= '5') {
        // The carry turns trailing nines into zeros: "1299" becomes "1300". If it runs off the
        // front, as with "999", a 1 is put before the zeros.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    size_t firstNonZero = digits.find_first_not_of('0');
    // A result of zero loses its sign: "-0.4" gives "0".
    if (firstNonZero == std::string::npos) return "0";
    digits.erase(0, firstNonZero);
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

constexpr int kMaxIndexOrWidth = 1'000'000;

// Reads up to six digits; nullopt when there are none or the number is too large.
std::optional<int> ReadNumber(std::string_view text, size_t& pos) {
    size_t start = pos;
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        // Checked after each digit, so value stays below ten million and cannot overflow an int.
        // The limit is on the value, so leading zeros do not count towards it.
        if (value >= kMaxIndexOrWidth) return std::nullopt;
    }
    if (pos == start) return std::nullopt;
    return value;
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

struct Placeholder {
    int index = 0;
    int width = 0;  // > 0 pads on the left, < 0 on the right
    std::string_view suffix;
};

// `item` is the text between '{' and '}'. Returns the reason when it is malformed.
const char* ParsePlaceholder(std::string_view item, Placeholder& out) {
    // Accepts an index, then optionally a comma with a width, then optionally a colon with a
    // suffix. "0,-8:N0" gives index 0, width -8 and suffix "N0". Spaces may surround the width,
    // but one before the index is an error.
    size_t pos = 0;
    std::optional<int> index = ReadNumber(item, pos);
    if (!index) return "placeholder index is not a number";
    out.index = *index;
    SkipSpaces(item, pos);
    if (pos < item.size() && item[pos] == ',') {
        ++pos;
        SkipSpaces(item, pos);
        bool left = pos < item.size() && item[pos] == '-';
        if (left) ++pos;
        std::optional<int> width = ReadNumber(item, pos);
        if (!width) return "alignment is not a number";
        out.width = left ? -*width : *width;
        SkipSpaces(item, pos);
    }
    if (pos < item.size() && item[pos] == ':') {
        // The suffix is a view into the format string and takes everything after the colon, spaces
        // included, so "N0 " is not recognised as N0.
        out.suffix = item.substr(pos + 1);
        pos = item.size();
    }
    if (pos != item.size()) return "unexpected text in placeholder";
    return nullptr;
}

std::string Unformatted(std::string_view format, const char* reason) {
    Log::Warning(std::string("Format: malformed format \"")
                     .append(format)
                     .append("\" (")
                     .append(reason)
                     .append("); text left unformatted"));
    return std::string(format);
}

}  // namespace

std::string ToFormatText(std::string_view text) {
    return std::string(text);
}
std::string ToFormatText(const std::string& text) {
    return text;
}
std::string ToFormatText(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}
std::string ToFormatText(char c) {
    return std::string(1, c);
}
std::string ToFormatText(bool value) {
    return value ? "True" : "False";
}
std::string ToFormatText(double value) {
    return FloatingText(value, 15);
}
std::string ToFormatText(float value) {
    return FloatingText(value, 7);
}
std::string ToFormatText(const BigInteger& value) {
    return value.ToString();
}

std::string SignedIntegerText(int64_t value) {
    // The longest 64-bit values take 20 characters, sign included. std::to_chars writes no
    // terminating null, hence the end pointer below.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string UnsignedIntegerText(uint64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Format(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return Unformatted(format, "stray '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Searching for either brace catches a second '{' before the closing one, so a suffix
        // cannot contain braces.
        size_t close = format.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || format[close] != '}')
            return Unformatted(format, "unclosed '{'");
        Placeholder placeholder;
        if (const char* reason = ParsePlaceholder(format.substr(i + 1, close - i - 1), placeholder)) {
            return Unformatted(format, reason);
        }
        if (static_cast<size_t>(placeholder.index) >= args.size()) {
            return Unformatted(format, "placeholder index beyond the arguments");
        }
        const std::string& arg = args[static_cast<size_t>(placeholder.index)];
        std::string converted;
        const std::string* text = &arg;
        // Any other suffix is ignored, and the argument goes in as it is.
        if (placeholder.suffix == "N0" || placeholder.suffix == "n0") {
            converted = ApplyN0(arg);
            text = &converted;
        }
        // Width counts code points, not bytes, so an accented letter stored as two bytes can count
        // as one. "1,235" at width 6 gets one space in front, at -6 one behind; longer text is not
        // cut.
        size_t width = static_cast<size_t>(std::abs(placeholder.width));
        size_t length = utf8::CodePointCount(*text);
        size_t padding = width > length ? width - length : 0;
        if (placeholder.width > 0) out.append(padding, ' ');
        out += *text;
        if (placeholder.width < 0) out.append(padding, ' ');
        i = close + 1;
    }
    return out;
}

}  // namespace eng
