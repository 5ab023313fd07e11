#pragma once
// Quilmar::FacilityInfo: one row per facility kind, by facility index.
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class FacilityInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("facilityidx", _facilityidx);
        f.Field("image", _image);
        f.Field("facility_type", _facility_type);
        f.Field("start_capacity", _start_capacity);
        f.Field("fish_idx", _fish_idx);
        f.Field("value_1", _value_1);
        f.Field("rack_group", _rack_group);
        f.Field("cooking_group", _cooking_group);
    }

    int32_t facilityidx() const { return _facilityidx; }
    const std::string& image() const { return _image; }  // in-game atlas sprite name
    int32_t facility_type() const { return _facility_type; }
    int32_t start_capacity() const { return _start_capacity; }  // items held before upgrades
    int32_t fish_idx() const {
        return _fish_idx;
    }  // food index (Config::FoodType) of the product or displayed food
    int32_t value_1() const { return _value_1; }  // fish rooms: food index of the fish caught there
    int32_t rack_group() const {
        return _rack_group;
    }  // facility index of the rack this output is carried to
    int32_t cooking_group() const {
        return _cooking_group;
    }  // cooking station that must be open for routes through here; 0 = none

  private:
    int32_t _facilityidx{};
    std::string _image;
    int32_t _facility_type{};
    int32_t _start_capacity{};
    int32_t _fish_idx{};
    int32_t _value_1{};
    int32_t _rack_group{};
    int32_t _cooking_group{};
};

class FacilityInfo final : public Table<FacilityInfoData, int32_t> {};

}  // namespace Quilmar
