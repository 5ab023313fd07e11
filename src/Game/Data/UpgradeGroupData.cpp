/*
 * Finds an upgrade record by index and, when there is none, creates it from the upgrade table. The
 * shorter overloads fill in the table and the current stage, then pass on to the last one, which
 * does the work. The current stage is read through the global UserDataSystem, so the result can
 * depend on which data set is current.
 */
#include "Game/Data/UpgradeGroupData.h"

#include <utility>

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"

std::shared_ptr<UpgradeData> UpgradeGroupData::FindUpgradeData(int32_t upgradeIdx) {
    return FindUpgradeData(upgradeIdx, Quilmar::Tables::Find<Quilmar::UpgradeInfo>());
}

std::shared_ptr<UpgradeData> UpgradeGroupData::FindUpgradeData(int32_t upgradeIdx,
                                                               const Quilmar::UpgradeInfo* upgradeTable) {
    const UserDataSystem* owner = UserDataSystem::Instance();
    IUserDataMode* mode = owner ? owner->CurMode() : nullptr;
    // Covers both no owner and an owner with no data set chosen yet. A new record needs a stage
    // for its table key, so this path can just search.
    if (!mode) {
        for (const auto& record : StageUpgradeCollectionList)
            if (record->UpgradeIdx == upgradeIdx) return record;
        return nullptr;
    }
    // The stage is that of the owner's current data set, even when this group belongs to another
    // one.
    return FindUpgradeData(upgradeIdx, mode->GetStageData().StageIdx, upgradeTable);
}

std::shared_ptr<UpgradeData> UpgradeGroupData::FindUpgradeData(int32_t upgradeIdx, int32_t currentStageIdx) {
    return FindUpgradeData(upgradeIdx, currentStageIdx, Quilmar::Tables::Find<Quilmar::UpgradeInfo>());
}

std::shared_ptr<UpgradeData> UpgradeGroupData::FindUpgradeData(int32_t upgradeIdx, int32_t currentStageIdx,
                                                               const Quilmar::UpgradeInfo* upgradeTable) {
    for (const auto& record : StageUpgradeCollectionList)
        if (record->UpgradeIdx == upgradeIdx) return record;
    // The key is stage first, upgrade second. Both are int32_t, so a swapped pair would compile
    // and look up a different row.
    const Quilmar::UpgradeInfoData* row =
        upgradeTable ? upgradeTable->GetData(std::pair<int32_t, int32_t>{currentStageIdx, upgradeIdx})
                     : nullptr;
    if (!row) return nullptr;
    auto created = std::make_shared<UpgradeData>(upgradeIdx, row->upgrade_type(), row->stageidx(), false);
    // The record is complete before it is added, so anyone notified by the collection sees its
    // final type and stage.
    StageUpgradeCollectionList.Add(created);
    return created;
}
