#pragma once
// The unlock-plan row of a facility on a stage: the first Quilmar::StageFacilityInfo row with both
// indices, or null when the facility is not in that stage's plan (or the table is missing).
#include <cstdint>

namespace Quilmar {
class StageFacilityInfoData;
}

const Quilmar::StageFacilityInfoData* FindStageFacilityRow(int32_t stageIdx, int32_t facilityIdx);
