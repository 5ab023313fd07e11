#pragma once
// FishCasher: a hired fishing worker bound to one fish room.
#include <cstdint>

#include "Game/World/OtterBase.h"

class FishCasher : public OtterBase {
  public:
    int32_t FacilityIdx = 0;
    void Set(int32_t facilityidx) { FacilityIdx = facilityidx; }
    int32_t GetFacilityIdx() const { return FacilityIdx; }
};
