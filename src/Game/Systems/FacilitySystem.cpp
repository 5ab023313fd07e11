#include "Game/Systems/FacilitySystem.h"

#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Table/Define/StageFacilityInfo.h"
#include "Quilmar/Table/Tables.h"

void FacilitySystem::CreateStageFacility(int32_t stageidx) {
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    CreateStageFacility(stageidx, tables ? tables->GetTable<Quilmar::StageFacilityInfo>() : nullptr);
}

void FacilitySystem::CreateStageFacility(int32_t stageidx, const Quilmar::StageFacilityInfo* table) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    auto& records = mode->GetStageData().StageFacilityDataList;
    records.clear();
    if (table) {
        for (const Quilmar::StageFacilityInfoData& row : table->DataList())
            if (row.stageidx() == stageidx)
                records.push_back(std::make_shared<FacilityData>(row.facilityidx(), 0, false, 0));
    }
    userData.Save(false);
}
