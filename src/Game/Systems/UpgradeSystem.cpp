/*
 * Keeps the current stage's upgrade records and turns the bought ones into effects.
 * StageSetUpgradeData prepares the records, StartUpgradeCheck replays bought ones on a stage world
 * through AddUpgradeData, and GetUpgradeValue sums their table values on demand. Records hold only
 * identity and the bought flag; amounts and targets are looked up in the table by current stage
 * and upgrade index. The stage index in the data set therefore has to match the records before
 * effects or sums are asked for.
 */
#include "Game/Systems/UpgradeSystem.h"

#include <memory>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/IStageWorld.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"

void UpgradeSystem::StageSetUpgradeData(int32_t stageidx) {
    StageSetUpgradeData(stageidx, Quilmar::Tables::Find<Quilmar::UpgradeInfo>());
}

void UpgradeSystem::StageSetUpgradeData(int32_t stageidx, const Quilmar::UpgradeInfo* table) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    if (!HasStageUpgradeData(stageidx)) {
        auto& records = mode->GetUpgradeGroupData().StageUpgradeCollectionList;
        // The list serves one stage at a time: with stage 1 records present, a call for stage 2
        // drops them and their bought flags. Clearing comes before the table test, so a null table
        // leaves an empty list, which is still saved.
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

int32_t UpgradeSystem::CurrentStageIdx() const {
    IUserDataMode* mode = userData.CurMode();
    // Without a data set the stage is 0, which callers use as an ordinary lookup key.
    return mode ? mode->GetStageData().StageIdx : 0;
}

void UpgradeSystem::StartUpgradeCheck() {
    StartUpgradeCheck(LoadedStageWorld(), Quilmar::Tables::Find<Quilmar::UpgradeInfo>());
}

void UpgradeSystem::StartUpgradeCheck(IStageWorld* world, const Quilmar::UpgradeInfo* table) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    // A copy: applying an upgrade must not see the collection change under the loop.
    std::vector<std::shared_ptr<UpgradeData>> records;
    // Copying the shared pointers also keeps each record alive if the list is cleared meanwhile.
    for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList)
        records.push_back(record);
    // Bought customers are already part of the count the stage root spawns, so replaying
    // AddCustomer here would add them twice.
    for (const auto& record : records)
        if (record->IsBuyCheckProperty.Value() &&
            record->UpgradeType != static_cast<int32_t>(UpgradeType::AddCustomer))
            AddUpgradeData(record->UpgradeIdx, record->UpgradeType, world, table);
}

void UpgradeSystem::AddUpgradeData(int32_t upgradeidx, int32_t upgradetype) {
    AddUpgradeData(upgradeidx, upgradetype, LoadedStageWorld(),
                   Quilmar::Tables::Find<Quilmar::UpgradeInfo>());
}

void UpgradeSystem::AddUpgradeData(int32_t upgradeidx, int32_t upgradetype, IStageWorld* world,
                                   const Quilmar::UpgradeInfo* table) {
    if (!world) return;
    // Looked up only by the cases that call it, so transport staff and customers work even with a
    // null table.
    const auto row = [&]() -> const Quilmar::UpgradeInfoData* {
        return table ? table->GetData({CurrentStageIdx(), upgradeidx}) : nullptr;
    };
    switch (static_cast<UpgradeType>(upgradetype)) {
        case UpgradeType::AddTransportStaff:
            world->SwitchOnWorker(IStageWorld::CasherType::CarryCasher);
            break;
        case UpgradeType::AddCustomer:
            world->SpawnCustomer();
            break;
        case UpgradeType::AddFishingStaff:
            if (const Quilmar::UpgradeInfoData* r = row()) world->SwitchOnFishingWorker(r->value2());
            break;
        case UpgradeType::AddCounterCashierStaff:
            if (row()) world->SwitchOnWorker(IStageWorld::CasherType::CounterCasher);
            break;
        // Kinds without an immediate effect end here, as does a number outside the enum.
        default:
            break;
    }
}

float UpgradeSystem::GetUpgradeValue(int32_t type, int32_t value2) {
    return GetUpgradeValue(type, value2, Quilmar::Tables::Find<Quilmar::UpgradeInfo>(),
                           Quilmar::Tables::Find<Quilmar::StageInfo>());
}

float UpgradeSystem::GetUpgradeValue(int32_t type, int32_t value2, const Quilmar::UpgradeInfo* table,
                                     const Quilmar::StageInfo* stages) {
    IUserDataMode* mode = userData.CurMode();
    const int32_t stageIdx = CurrentStageIdx();
    const bool addCustomer = type == static_cast<int32_t>(UpgradeType::AddCustomer);
    const Quilmar::StageInfoData* stage = stages ? stages->GetData(stageIdx) : nullptr;
    // This covers a null `stages` too, and it is what makes reading `stage` in the final return
    // valid.
    if (addCustomer && !stage) return 0.f;
    float sum = 0.f;
    if (mode && table) {
        for (const auto& record : mode->GetUpgradeGroupData().StageUpgradeCollectionList) {
            if (record->UpgradeType != type || !record->IsBuyCheckProperty.Value()) continue;
            const Quilmar::UpgradeInfoData* row = table->GetData({stageIdx, record->UpgradeIdx});
            if (!row) continue;
            // With bought rows of value 10 for facility 1 and 20 for facility 2, value2 = 1 gives
            // 10 and value2 = 0 gives 30.
            if (addCustomer || value2 <= 0 || row->value2() == value2)
                sum += static_cast<float>(row->value());
        }
    }
    // A start count of 3 plus two bought customer rows of value 1 gives 5. With a null upgrade
    // table or no bought rows the start count alone is returned.
    return addCustomer ? sum + static_cast<float>(stage->start_consumer_count()) : sum;
}
