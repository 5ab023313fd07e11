/*
 * Scans the stage facility table from the start and returns the address of the matching row, not a
 * copy, so the caller does not own it.
 */
#include "Game/World/StageFacilityRow.h"

#include "Quilmar/Table/Define/StageFacilityInfo.h"
#include "Quilmar/Table/Tables.h"

const Quilmar::StageFacilityInfoData* FindStageFacilityRow(int32_t stageIdx, int32_t facilityIdx) {
    const Quilmar::StageFacilityInfo* table = Quilmar::Tables::Find<Quilmar::StageFacilityInfo>();
    if (!table) return nullptr;
    for (const Quilmar::StageFacilityInfoData& row : table->DataList())
        if (row.facilityidx() == facilityIdx && row.stageidx() == stageIdx) return &row;
    return nullptr;
}
