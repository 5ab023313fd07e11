#pragma once
// Quilmar::UpgradeInfo: the one-time upgrades of each stage, by (stage index, upgrade index).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class UpgradeInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("stageidx", _stageidx);
        f.Field("upgrade_idx", _upgrade_idx);
        f.Field("upgrade_type", _upgrade_type);
        f.Field("cost", _cost);
        f.Field("value", _value);
        f.Field("value2", _value2);
        f.Field("icon", _icon);
        f.Field("desc", _desc);
        f.Field("name", _name);
    }

    int32_t stageidx() const { return _stageidx; }
    int32_t upgrade_idx() const { return _upgrade_idx; }
    int32_t upgrade_type() const { return _upgrade_type; }  // UpgradeSystem::UpgradeType, 1..11
    int32_t cost() const { return _cost; }                  // money price
    int32_t value() const { return _value; }    // effect amount, summed over bought upgrades of a kind
    int32_t value2() const { return _value2; }  // target facility index of an upgrade aimed at one facility
    const std::string& icon() const { return _icon; }  // common atlas sprite name
    const std::string& desc() const { return _desc; }  // localized-text key; a format whose {0} is value
    const std::string& name() const { return _name; }  // localized-text key of the name

  private:
    int32_t _stageidx{};
    int32_t _upgrade_idx{};
    int32_t _upgrade_type{};
    int32_t _cost{};
    int32_t _value{};
    int32_t _value2{};
    std::string _icon;
    std::string _desc;
    std::string _name;
};

class UpgradeInfo final : public Table<UpgradeInfoData, std::pair<int32_t, int32_t>> {};

}  // namespace Quilmar
