/*
 * Checks JSON integers against a range before they reach a C++ integer type. The order of the
 * tests rests on how nlohmann stores numbers: is_number_integer holds for signed and unsigned
 * storage, is_number_unsigned only for the latter, which the parser picks for integers without a
 * minus sign. A failure writes a message if `error` is given and leaves `out` alone.
 */
#include "engine/assets/JsonInteger.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

const char* JsonKindName(const nlohmann::json& v) {
    using Kind = nlohmann::json::value_t;
    switch (v.type()) {
        case Kind::null:
            return "null";
        case Kind::boolean:
            return "a bool";
        case Kind::string:
            return "a string";
        case Kind::array:
            return "an array";
        case Kind::object:
            return "an object";
        case Kind::number_float:
            return "a number";
        case Kind::number_integer:
        case Kind::number_unsigned:
            return "an integer";
        default:
            return "something else";
    }
}

bool JsonToSigned(const nlohmann::json& v, int64_t min, int64_t max, int64_t& out, std::string* error) {
    if (v.is_number_unsigned()) {  // above INT64_MAX it only fits here
        const uint64_t u = v.get<uint64_t>();
        // Testing max < 0 first matters because the cast would turn a negative max into a huge
        // unsigned bound.
        if (max < 0 || u > static_cast<uint64_t>(max)) {
            if (error) *error = fmt::format("{} is out of range {}..{}", u, min, max);
            return false;
        }
        out = static_cast<int64_t>(u);
        return true;
    }
    if (!v.is_number_integer()) {
        if (error) *error = fmt::format("expected integer, got {}", JsonKindName(v));
        return false;
    }
    const int64_t i = v.get<int64_t>();
    if (i < min || i > max) {
        if (error) *error = fmt::format("{} is out of range {}..{}", i, min, max);
        return false;
    }
    out = i;
    return true;
}

bool JsonToUnsigned(const nlohmann::json& v, uint64_t max, uint64_t& out, std::string* error) {
    if (!v.is_number_integer()) {
        if (error) *error = fmt::format("expected integer, got {}", JsonKindName(v));
        return false;
    }
    // In parsed JSON an integer that is not stored unsigned was written with a minus sign, so -3
    // is reported as out of range, not as a wrong kind.
    if (!v.is_number_unsigned()) {
        if (error) *error = fmt::format("{} is out of range 0..{}", v.get<int64_t>(), max);
        return false;
    }
    const uint64_t u = v.get<uint64_t>();
    if (u > max) {
        if (error) *error = fmt::format("{} is out of range 0..{}", u, max);
        return false;
    }
    out = u;
    return true;
}

}  // namespace eng
