#pragma once
// Quilmar::ContentsOpenCheck: when each feature unlocks, by feature (BoostBuff 1, AdVehicle 2, NextStageBtn
// 3, Interstitial 4).
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class ContentsOpenCheckData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("idx", _idx);
        f.Field("open_facilityidx", _open_facilityidx);
        f.Field("stage_idx", _stage_idx);
    }

    int32_t idx() const { return _idx; }
    int32_t open_facilityidx() const {
        return _open_facilityidx;
    }  // facility that must be open on stage stage_idx
    int32_t stage_idx() const {
        return _stage_idx;
    }  // the stage on which the feature unlocks with that facility

  private:
    int32_t _idx{};
    int32_t _open_facilityidx{};
    int32_t _stage_idx{};
};

class ContentsOpenCheck final : public Table<ContentsOpenCheckData, int32_t> {};

}  // namespace Quilmar
