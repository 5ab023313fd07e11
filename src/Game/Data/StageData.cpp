/*
 * Finds facility records by index and creates them on demand, so a lookup can lengthen the list. A
 * fish is first mapped to its facility through the table and then takes the same path.
 */
#include "Game/Data/StageData.h"

#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Tables.h"

std::shared_ptr<FacilityData> StageData::FindFacilityData(int32_t facilityIdx) {
    for (const auto& record : StageFacilityDataList)
        if (record->FacilityIdx == facilityIdx) return record;
    auto created = std::make_shared<FacilityData>(facilityIdx, 0, false, 0);
    StageFacilityDataList.push_back(created);
    return created;
}

std::shared_ptr<FacilityData> StageData::FindFishFacilityData(int32_t fishIdx) {
    return FindFishFacilityData(fishIdx, Quilmar::Tables::Find<Quilmar::FishInfo>());
}

std::shared_ptr<FacilityData> StageData::FindFishFacilityData(int32_t fishIdx,
                                                              const Quilmar::FishInfo* fishTable) {
    // A missing table is treated like a missing row.
    const Quilmar::FishInfoData* row = fishTable ? fishTable->GetData(fishIdx) : nullptr;
    if (!row) return nullptr;
    return FindFacilityData(row->fish_facility_idx());
}

void StageData::SetStageIdx(int32_t stageIdx) {
    // This releases the list's share of each record; a holder elsewhere keeps its old record, but
    // lookups no longer return it.
    StageFacilityDataList.clear();
    // A subscriber called from here finds the list already empty and StageIdx still at the old
    // stage.
    NextFacilityOpenOrderProperty.SetValue(0);
    StageIdx = stageIdx;
}
