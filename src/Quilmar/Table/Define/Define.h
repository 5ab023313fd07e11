#pragma once
// Quilmar::Define: the tunable integer constants by name; fractions are stored as hundredths.
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class DefineData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("index", _index);
        f.Field("value", _value);
    }

    const std::string& index() const { return _index; }
    int32_t value() const { return _value; }  // the constant; hundredths where the reader divides by 100

  private:
    std::string _index;
    int32_t _value{};
};

class Define final : public Table<DefineData, std::string> {};

}  // namespace Quilmar
