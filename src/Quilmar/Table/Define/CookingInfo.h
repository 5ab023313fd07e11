#pragma once
// Quilmar::CookingInfo: one row per cooking station, by its facility index (1001..1017).
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class CookingInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("cookingidx", _cookingidx);
        f.Field("material_idxs", _material_idxs);
        f.Field("material_max_count", _material_max_count);
        f.Field("food_idx", _food_idx);
        f.Field("break_count", _break_count);
        f.Field("cooking_cooltime", _cooking_cooltime);
    }

    int32_t cookingidx() const { return _cookingidx; }
    const std::vector<int32_t>& material_idxs() const {
        return _material_idxs;
    }  // food indices of the ingredients, one slot each
    int32_t material_max_count() const { return _material_max_count; }  // items each ingredient slot holds
    int32_t food_idx() const { return _food_idx; }                      // food index of the dish
    int32_t break_count() const { return _break_count; }            // dishes before a breakdown; -1 = never
    int32_t cooking_cooltime() const { return _cooking_cooltime; }  // cooking time in hundredths of a second

  private:
    int32_t _cookingidx{};
    std::vector<int32_t> _material_idxs;
    int32_t _material_max_count{};
    int32_t _food_idx{};
    int32_t _break_count{};
    int32_t _cooking_cooltime{};
};

class CookingInfo final : public Table<CookingInfoData, int32_t> {};

}  // namespace Quilmar
