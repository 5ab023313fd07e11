#pragma once
// The live record of the stage being played: its index, its facility records and the open order of the
// next facility to unlock. Records are shared so that holders keep them across list changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Data/FacilityData.h"
#include "engine/rx/Property.h"

namespace Quilmar {
class FishInfo;
}

class StageData {
  public:
    std::vector<std::shared_ptr<FacilityData>> StageFacilityDataList;  // creation order
    int32_t StageIdx = 1;
    eng::rx::Property<int32_t> NextFacilityOpenOrderProperty{0};

    // The first record with this facility index; appends a closed one (nothing paid, empty) when none.
    std::shared_ptr<FacilityData> FindFacilityData(int32_t facilityIdx);
    // The record of the facility holding this fish (its Quilmar::FishInfo row's fish_facility_idx),
    // appended closed when missing; null, changing nothing, when the fish has no row.
    std::shared_ptr<FacilityData> FindFishFacilityData(int32_t fishIdx);
    std::shared_ptr<FacilityData> FindFishFacilityData(int32_t fishIdx, const Quilmar::FishInfo* fishTable);
    // Empties the facility list, resets the open order to 0 and stores the index.
    void SetStageIdx(int32_t stageIdx);
};
