#pragma once
// Quilmar::StageInfo: one row per stage, by stage index (from 1).
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"
#include "engine/core/BigInteger.h"

namespace Quilmar {

class StageInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("stageidx", _stageidx);
        f.Field("seedmoney_value", _seedmoney_value);
        f.Field("stage_name", _stage_name);
        f.Field("start_consumer_count", _start_consumer_count);
        f.Field("consumerfirst_idx", _consumerfirst_idx);
        f.Field("revenue_buff_profit", _revenue_buff_profit);
        f.Field("nextstage_name", _nextstage_name);
        f.Field("nextstage_image", _nextstage_image);
        f.Field("next_stage_money", _next_stage_money);
    }

    int32_t stageidx() const { return _stageidx; }
    int32_t seedmoney_value() const {
        return _seedmoney_value;
    }  // money granted when the stage's scene has loaded
    const std::string& stage_name() const { return _stage_name; }
    int32_t start_consumer_count() const {
        return _start_consumer_count;
    }  // customers before customer upgrades
    int32_t consumerfirst_idx() const {
        return _consumerfirst_idx;
    }  // facility whose opening starts the customers
    int32_t revenue_buff_profit() const { return _revenue_buff_profit; }  // percent applied to every payment
    const std::string& nextstage_name() const {
        return _nextstage_name;
    }  // localized-text key of the stage's showcase name
    const std::string& nextstage_image() const {
        return _nextstage_image;
    }  // in-game atlas sprite of the showcase
    // money needed to move on (a threshold, not paid); stored as little-endian two's-complement bytes, empty
    // = 0
    eng::BigInteger next_stage_money() const { return eng::BigInteger::FromBytes(_next_stage_money); }
    void set_next_stage_money(const eng::BigInteger& value) { _next_stage_money = value.ToBytes(); }

  private:
    int32_t _stageidx{};
    int32_t _seedmoney_value{};
    std::string _stage_name;
    int32_t _start_consumer_count{};
    int32_t _consumerfirst_idx{};
    int32_t _revenue_buff_profit{};
    std::string _nextstage_name;
    std::string _nextstage_image;
    std::vector<uint8_t> _next_stage_money;
};

class StageInfo final : public Table<StageInfoData, int32_t> {};

}  // namespace Quilmar
