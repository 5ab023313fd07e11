#pragma once
// Quilmar::ConsumerInfo: customer kinds, by kind (customers spawn as kind 1).
#include <cstdint>
#include <string>
#include <vector>
#include "Quilmar/Table/Table.h"
#include "engine/assets/Fields.h"

namespace Quilmar {

class ConsumerInfoData {
  public:
    void Serialize(eng::Fields& f) {
        f.Field("idx", _idx);
        f.Field("prefab", _prefab);
        f.Field("speed", _speed);
        f.Field("skin", _skin);
    }

    int32_t idx() const { return _idx; }
    const std::string& prefab() const { return _prefab; }  // the customer's template address (kept, not read)
    int32_t speed() const { return _speed; }               // walking speed, world units per second
    const std::string& skin() const { return _skin; }      // skin name of the customer's skeletal animation

  private:
    int32_t _idx{};
    std::string _prefab;
    int32_t _speed{};
    std::string _skin;
};

class ConsumerInfo final : public Table<ConsumerInfoData, int32_t> {};

}  // namespace Quilmar
