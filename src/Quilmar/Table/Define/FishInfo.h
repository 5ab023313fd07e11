#pragma once
// Quilmar::FishInfo: one row per food kind (raw fish and dishes), by food index.
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class FishInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("idx", _idx);
        f.Field("icon", _icon);
        f.Field("base_revenue", _base_revenue);
        f.Field("living_type", _living_type);
        f.Field("fish_rack_idx", _fish_rack_idx);
        f.Field("fish_facility_idx", _fish_facility_idx);
    }

    int32_t idx() const { return _idx; }
    const std::string& icon() const { return _icon; }       // in-game atlas sprite name
    int32_t base_revenue() const { return _base_revenue; }  // money per item at level 1
    int32_t living_type() const { return _living_type; }    // non-zero: the living-fish animation may play
    int32_t fish_rack_idx() const {
        return _fish_rack_idx;
    }  // facility index of the fish room that supplies this fish
    int32_t fish_facility_idx() const {
        return _fish_facility_idx;
    }  // facility index of the producer that keeps the stock record

  private:
    int32_t _idx{};
    std::string _icon;
    int32_t _base_revenue{};
    int32_t _living_type{};
    int32_t _fish_rack_idx{};
    int32_t _fish_facility_idx{};
};

class FishInfo final : public Table<FishInfoData, int32_t> {};

}  // namespace Quilmar
