#pragma once
// Key texts of the data tables to keys. Integers read as C#'s int.Parse does by default: white space
// around, one optional sign, decimal digits, 32-bit range. Texts are the key as written.
#include <cstdint>
#include <string>
#include <string_view>

namespace Quilmar {

struct KeyConverter {
    // False with `error` describing the failure.
    static bool Convert(std::string_view text, int32_t& out, std::string* error);
    static bool Convert(std::string_view text, float& out, std::string* error);
    static bool Convert(std::string_view text, std::string& out, std::string* error);
};

}  // namespace Quilmar
