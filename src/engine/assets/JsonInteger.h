#pragma once
// The one checked way to take an integer out of a JSON value. nlohmann's get<int>() on a number that is
// not a JSON integer truncates it (5.9 reads 5) or, out of the type's range (1e10), is undefined; these
// refuse both with a message for the error line ("expected integer, got a number", "2147483648 is out of
// range -2147483648..2147483647"):
//     int32_t lives = 0;
//     std::string error;
//     if (!eng::JsonToInteger(value, lives, &error)) return Fail(at, error);
// Only JSON integers are taken: 3.0 and 3e2 are refused like 3.5. The parser turns 3.0000000000000001
// into the same double as 3.0, so a float that happens to be whole says nothing about what was written.
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

namespace eng {

// The kind of a JSON value as error lines name it: "a string", "a number", "an integer", "a bool", ...
const char* JsonKindName(const nlohmann::json& v);

// False with `error` set (and `out` untouched) unless `v` is a JSON integer within min..max / 0..max.
bool JsonToSigned(const nlohmann::json& v, int64_t min, int64_t max, int64_t& out, std::string* error);
bool JsonToUnsigned(const nlohmann::json& v, uint64_t max, uint64_t& out, std::string* error);

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) bool JsonToInteger(const nlohmann::json& v,
                                                                               T& out, std::string* error) {
    if constexpr (std::is_signed_v<T>) {
        int64_t i = 0;
        if (!JsonToSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), i, error))
            return false;
        out = static_cast<T>(i);
    } else {
        uint64_t u = 0;
        if (!JsonToUnsigned(v, std::numeric_limits<T>::max(), u, error)) return false;
        out = static_cast<T>(u);
    }
    return true;
}

}  // namespace eng
