#pragma once
// Quilmar::FacilityUpgrade: the level curve of each food per stage, by (stage index, food index).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class FacilityUpgradeData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("stageidx", _stageidx);
        f.Field("facilityidx", _facilityidx);
        f.Field("upgrade_reward_idx", _upgrade_reward_idx);
        f.Field("upgrade_reward_count", _upgrade_reward_count);
        f.Field("value_count", _value_count);
        f.Field("income_multiple_value_group", _income_multiple_value_group);
        f.Field("income_multiple_value", _income_multiple_value);
        f.Field("max_ugprade_count", _max_ugprade_count);
        f.Field("base_income_cost", _base_income_cost);
        f.Field("income_cost_multiple", _income_cost_multiple);
        f.Field("income_cost_level_multiple", _income_cost_level_multiple);
        f.Field("openfacilitycheck", _openfacilitycheck);
    }

    int32_t stageidx() const { return _stageidx; }
    int32_t facilityidx() const {
        return _facilityidx;
    }  // the food index whose level this row prices (second key), despite the name
    int32_t upgrade_reward_idx() const { return _upgrade_reward_idx; }
    int32_t upgrade_reward_count() const { return _upgrade_reward_count; }
    int32_t value_count() const { return _value_count; }  // levels per tier; 0 = no tiers
    int32_t income_multiple_value_group() const {
        return _income_multiple_value_group;
    }  // sale-value multiplier per tier, percent
    int32_t income_multiple_value() const {
        return _income_multiple_value;
    }  // sale-value growth per level, percent of base_revenue
    int32_t max_ugprade_count() const { return _max_ugprade_count; }  // highest level
    int32_t base_income_cost() const {
        return _base_income_cost;
    }  // money price of the level-up from level 1
    int32_t income_cost_multiple() const {
        return _income_cost_multiple;
    }  // price growth per level, percent of base_income_cost
    int32_t income_cost_level_multiple() const {
        return _income_cost_level_multiple;
    }  // price multiplier per tier, percent
    int32_t openfacilitycheck() const {
        return _openfacilitycheck;
    }  // facility that must be open for the food's upgrade row to show

  private:
    int32_t _stageidx{};
    int32_t _facilityidx{};
    int32_t _upgrade_reward_idx{};
    int32_t _upgrade_reward_count{};
    int32_t _value_count{};
    int32_t _income_multiple_value_group{};
    int32_t _income_multiple_value{};
    int32_t _max_ugprade_count{};
    int32_t _base_income_cost{};
    int32_t _income_cost_multiple{};
    int32_t _income_cost_level_multiple{};
    int32_t _openfacilitycheck{};
};

class FacilityUpgrade final : public Table<FacilityUpgradeData, std::pair<int32_t, int32_t>> {};

}  // namespace Quilmar
