/*
 * Turns the key texts of a table into typed keys, one overload per key type, reporting failure by
 * return value. The two numeric overloads trim the text, demand that all of the rest is a number,
 * and write `out` only on success. On failure they fill `error`, if given, with the text as it was
 * passed in.
 */
#include "Quilmar/Table/KeyConverter.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace Quilmar {

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool KeyConverter::Convert(std::string_view text, int32_t& out, std::string* error) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        if (error) *error = fmt::format("'{}' is not an integer", text);
        return false;
    }
    int64_t magnitude = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            if (error) *error = fmt::format("'{}' is not an integer", text);
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
        // The bound is 2147483648, one above INT32_MAX, because "-2147483648" is valid and its
        // magnitude must get through. Stopping there also keeps the 64-bit product from
        // overflowing: "99999999999" leaves at 9999999999 and fails the range test below.
        if (magnitude > int64_t{INT32_MAX} + 1) break;  // already out of range; keep the digit check short
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        if (error) *error = fmt::format("'{}' is outside the 32-bit integer range", text);
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool KeyConverter::Convert(std::string_view text, float& out, std::string* error) {
    std::string_view s = Trim(text);
    // std::from_chars takes a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test rejects trailing characters as in "1.5x"; isfinite rejects "inf" and "nan",
    // which from_chars parses.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        if (error) *error = fmt::format("'{}' is not a number", text);
        return false;
    }
    out = value;
    return true;
}

bool KeyConverter::Convert(std::string_view text, std::string& out, std::string*) {
    out.assign(text);
    return true;
}

}  // namespace Quilmar
