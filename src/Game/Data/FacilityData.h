#pragma once
// The live record of one facility of the current stage, keyed within the stage by its facility index.
#include <cstdint>

#include "engine/core/BigInteger.h"
#include "engine/rx/Property.h"

class FacilityData {
  public:
    FacilityData(int32_t facilityIdx, eng::BigInteger moneyCount, bool isOpen, int32_t capacityCount)
        : IsOpen(isOpen),
          FacilityIdx(facilityIdx),
          MoneyCount(std::move(moneyCount)),
          CapacityCountProperty(capacityCount) {}

    bool IsOpen = false;
    int32_t FacilityIdx = 0;                           // a Config::FacilityTypeIdx value
    eng::BigInteger MoneyCount;                        // money paid so far toward opening it
    eng::rx::Property<int32_t> CapacityCountProperty;  // items it holds, 0 and up
};
