#pragma once
// Quilmar::StageFacilityInfo: the facilities of each stage and their unlock order; scanned, the key only has
// to be unique.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class StageFacilityInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("stageidx", _stageidx);
        f.Field("openorder", _openorder);
        f.Field("facilityidx", _facilityidx);
        f.Field("open_cost", _open_cost);
    }

    int32_t stageidx() const { return _stageidx; }
    int32_t openorder() const { return _openorder; }  // position in the stage's unlock order
    int32_t facilityidx() const { return _facilityidx; }
    int32_t open_cost() const { return _open_cost; }  // money paid to unlock

  private:
    int32_t _stageidx{};
    int32_t _openorder{};
    int32_t _facilityidx{};
    int32_t _open_cost{};
};

class StageFacilityInfo final : public Table<StageFacilityInfoData, std::pair<int32_t, int32_t>> {};

}  // namespace Quilmar
