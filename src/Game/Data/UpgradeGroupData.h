#pragma once
// The live list of the stage's one-time upgrade records.
#include <cstdint>
#include <memory>

#include "Game/Data/UpgradeData.h"
#include "engine/rx/Collection.h"

namespace Quilmar {
class UpgradeInfo;
}

class UpgradeGroupData {
  public:
    eng::rx::Collection<std::shared_ptr<UpgradeData>> StageUpgradeCollectionList;

    // As below, for the current stage: StageData::StageIdx of UserDataSystem::Instance()'s CurMode.
    // Without a loaded owner there is no current stage, and only an existing record is found.
    std::shared_ptr<UpgradeData> FindUpgradeData(int32_t upgradeIdx);
    std::shared_ptr<UpgradeData> FindUpgradeData(int32_t upgradeIdx,
                                                 const Quilmar::UpgradeInfo* upgradeTable);
    // The first record with this upgrade index, whatever its stage; otherwise a new not-bought record
    // from the (currentStageIdx, upgradeIdx) row of Quilmar::UpgradeInfo, appended to the collection;
    // null, changing nothing, when there is no such row.
    std::shared_ptr<UpgradeData> FindUpgradeData(int32_t upgradeIdx, int32_t currentStageIdx);
    std::shared_ptr<UpgradeData> FindUpgradeData(int32_t upgradeIdx, int32_t currentStageIdx,
                                                 const Quilmar::UpgradeInfo* upgradeTable);
};
