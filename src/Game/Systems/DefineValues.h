#pragma once
// DefineValues: reads the Quilmar::Define tunables of a system into its fields. A missing table or row is
// logged as an error naming the reader and the key, and leaves the field as it was.
#include <cstdint>
#include <string_view>

namespace Quilmar {
class Define;
}

class DefineValues {
  public:
    // Whether `key` was found; `field` gets its value.
    static bool Read(const Quilmar::Define* table, std::string_view reader, std::string_view key,
                     int32_t& field);
};
