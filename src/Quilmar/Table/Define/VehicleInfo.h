#pragma once
// Quilmar::VehicleInfo: the rideable vehicles, by vehicle index (0 = walking, no row).
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class VehicleInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("vehicle_idx", _vehicle_idx);
        f.Field("buff_value", _buff_value);
    }

    int32_t vehicle_idx() const { return _vehicle_idx; }
    int32_t buff_value() const {
        return _buff_value;
    }  // walking-speed bonus while riding, percent of the base speed

  private:
    int32_t _vehicle_idx{};
    int32_t _buff_value{};
};

class VehicleInfo final : public Table<VehicleInfoData, int32_t> {};

}  // namespace Quilmar
