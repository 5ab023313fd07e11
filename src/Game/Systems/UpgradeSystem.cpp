#include "Game/Systems/UpgradeSystem.h"

#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"

void UpgradeSystem::StageSetUpgradeData(int32_t stageidx) {
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    StageSetUpgradeData(stageidx, tables ? tables->GetTable<Quilmar::UpgradeInfo>() : nullptr);
}

void UpgradeSystem::StageSetUpgradeData(int32_t stageidx, const Quilmar::UpgradeInfo* table) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    if (!HasStageUpgradeData(stageidx)) {
        auto& records = mode->GetUpgradeGroupData().StageUpgradeCollectionList;
        records.Clear();
        if (table) {
            for (const Quilmar::UpgradeInfoData& row : table->DataList())
                if (row.stageidx() == stageidx)
                    records.Add(std::make_shared<UpgradeData>(row.upgrade_idx(), row.upgrade_type(), stageidx,
                                                              false));
        }
    }
    userData.Save(false);
}

bool UpgradeSystem::HasStageUpgradeData(int32_t stageidx) const {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return false;
    for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList)
        if (record->StageIdx == stageidx) return true;
    return false;
}
