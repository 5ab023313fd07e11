#pragma once
// The player record: the vehicle being ridden; never saved.
#include <cstdint>

#include "engine/rx/Property.h"

class PlayerData {
  public:
    eng::rx::Property<int32_t> VehiclePropertyIdx{0};  // 0 none, 1 the ad vehicle
};
