/*
 * Combines the current data set's facility and food records with table rows to build a stage's
 * records, pick customer routes and price foods. The short overloads look the tables up and pass
 * them to a longer one that holds the logic. Costs and sale values both start from a row keyed by
 * stage and food and go through a LevelCurve. Without a data set, route picking gives null, the
 * max-level count 0 and the record lookup a temporary record.
 */
#include "Game/Systems/FacilitySystem.h"

#include <memory>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/IStageWorld.h"
#include "Game/Systems/LevelCurve.h"
#include "Quilmar/Table/Define/ConsumerMoveInfo.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Define/StageFacilityInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Random.h"

// Gives 0 when no data set is loaded; the cost and sale lookups then use 0 as the stage in their
// row key.
int32_t FacilitySystem::CurrentStageIdx() const {
    IUserDataMode* mode = userData.CurMode();
    return mode ? mode->GetStageData().StageIdx : 0;
}

void FacilitySystem::CreateStageFacility(int32_t stageidx) {
    CreateStageFacility(stageidx, Quilmar::Tables::Find<Quilmar::StageFacilityInfo>());
}

void FacilitySystem::CreateStageFacility(int32_t stageidx, const Quilmar::StageFacilityInfo* table) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return;
    auto& records = mode->GetStageData().StageFacilityDataList;
    // Cleared first so that a repeated call adds no duplicates; without a table the list stays
    // empty and a save is still requested.
    records.clear();
    if (table) {
        for (const Quilmar::StageFacilityInfoData& row : table->DataList())
            if (row.stageidx() == stageidx)
                records.push_back(std::make_shared<FacilityData>(row.facilityidx(), 0, false, 0));
    }
    userData.Save(false);
}

const Quilmar::ConsumerMoveInfoData* FacilitySystem::CreatePattern(int32_t stageidx) {
    return CreatePattern(stageidx, LoadedStageWorld(), eng::Random::Global(),
                         Quilmar::Tables::Find<Quilmar::ConsumerMoveInfo>(),
                         Quilmar::Tables::Find<Quilmar::FacilityInfo>());
}

const Quilmar::ConsumerMoveInfoData* FacilitySystem::CreatePattern(int32_t stageidx, const IStageWorld* world,
                                                                   eng::Random& random,
                                                                   const Quilmar::ConsumerMoveInfo* routes,
                                                                   const Quilmar::FacilityInfo* facilities) {
    IUserDataMode* mode = userData.CurMode();
    if (!world || !routes || !mode) return nullptr;
    StageData& stage = mode->GetStageData();
    const auto facilityReady = [&](int32_t facilityidx) {
        if (!world->IsFacilityOpen(facilityidx)) return false;
        const Quilmar::FacilityInfoData* info = facilities ? facilities->GetData(facilityidx) : nullptr;
        // A cooking_group of 1 or more is the index of a second facility that must be open too:
        // with group 3, the record of facility 3 decides. The test above asks the loaded world,
        // this one the saved records.
        if (info && info->cooking_group() >= 1) return stage.FindFacilityData(info->cooking_group())->IsOpen;
        return true;
    };
    const auto qualifies = [&](const Quilmar::ConsumerMoveInfoData& row) {
        if (row.stageidx() != stageidx) return false;
        // A route with an empty facility list passes, as nothing in it can fail.
        for (int32_t facilityidx : row.facilityidx())
            if (!facilityReady(facilityidx)) return false;
        return true;
    };
    // Counted, then walked to the drawn one: a customer's route is picked without building a list.
    int qualifying = 0;
    for (const Quilmar::ConsumerMoveInfoData& row : routes->DataList()) qualifying += qualifies(row);
    if (qualifying == 0) return nullptr;
    int drawn = random.Range(0, qualifying);
    // `drawn` goes down on qualifying rows only, since && skips the decrement for the others: with
    // three qualifying rows and a draw of 1, the first lowers it to 0 and the second is returned.
    for (const Quilmar::ConsumerMoveInfoData& row : routes->DataList())
        if (qualifies(row) && drawn-- == 0) return &row;
    return nullptr;
}

std::shared_ptr<StageFishUpgradeData> FacilitySystem::GetFacilityUpgradeData(int32_t facilityidx) {
    IUserDataMode* mode = userData.CurMode();
    // This record belongs to no list, so changes made to it are not kept in a data set.
    if (!mode) return std::make_shared<StageFishUpgradeData>(facilityidx, 1);
    auto& records = mode->GetFishUpgradeDatas();
    for (const auto& record : records)
        if (record->FishIdx == facilityidx) return record;
    // A miss adds the record to the data set and the caller shares the stored object, so a loop
    // over this list must not call this method.
    records.push_back(std::make_shared<StageFishUpgradeData>(facilityidx, 1));
    return records.back();
}

int32_t FacilitySystem::GetFishUpgradeMaxLevelCount() {
    return GetFishUpgradeMaxLevelCount(Quilmar::Tables::Find<Quilmar::FacilityUpgrade>());
}

int32_t FacilitySystem::GetFishUpgradeMaxLevelCount(const Quilmar::FacilityUpgrade* curves) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode || !curves) return 0;
    const int32_t stageIdx = CurrentStageIdx();
    // Read in place (this runs with every change of money): the loop only looks rows up, so nothing can
    // append a record under it.
    const IUserDataMode::FishUpgradeList& records = mode->GetFishUpgradeDatas();
    int32_t count = 0;
    for (const auto& record : records) {
        const Quilmar::FacilityUpgradeData* row = curves->GetData({stageIdx, record->FishIdx});
        // Levels past the maximum count too: with a maximum of 25, levels 25 and 26 count and 24
        // does not. A record with no curve row on this stage is skipped.
        if (row && record->Level >= row->max_ugprade_count()) ++count;
    }
    return count;
}

eng::BigInteger FacilitySystem::GetFishUpgradeLevelCost(int32_t fishidx, int32_t level) {
    return GetFishUpgradeLevelCost(fishidx, level, Quilmar::Tables::Find<Quilmar::FacilityUpgrade>());
}

eng::BigInteger FacilitySystem::GetFishUpgradeLevelCost(int32_t fishidx, int32_t level,
                                                        const Quilmar::FacilityUpgrade* curves) {
    const Quilmar::FacilityUpgradeData* row =
        curves ? curves->GetData({CurrentStageIdx(), fishidx}) : nullptr;
    if (!row) return 0;
    const LevelCurve curve{row->base_income_cost(), row->income_cost_multiple(), row->value_count(),
                           row->income_cost_level_multiple()};
    return curve.At(level);
}

eng::BigInteger FacilitySystem::GetFishCurSellProductValue(int32_t fishidx, int32_t level) {
    // An unset isBoostOn is tested before it is called and counts as no boost.
    return GetFishCurSellProductValue(fishidx, level, Quilmar::Tables::Find<Quilmar::FacilityUpgrade>(),
                                      Quilmar::Tables::Find<Quilmar::FishInfo>(), isBoostOn && isBoostOn());
}

eng::BigInteger FacilitySystem::GetFishCurSellProductValue(int32_t fishidx, int32_t level,
                                                           const Quilmar::FacilityUpgrade* curves,
                                                           const Quilmar::FishInfo* fish, bool boostOn) {
    const Quilmar::FacilityUpgradeData* row =
        curves ? curves->GetData({CurrentStageIdx(), fishidx}) : nullptr;
    const Quilmar::FishInfoData* food = fish ? fish->GetData(fishidx) : nullptr;
    // A food with a curve but no FishInfo row has nothing to sell for.
    if (!row || !food) return 0;
    // Shares value_count with the cost curve, but the base comes from the food's own row and the
    // two multipliers are separate ones.
    const LevelCurve curve{food->base_revenue(), row->income_multiple_value(), row->value_count(),
                           row->income_multiple_value_group()};
    const int32_t value = curve.At(level);
    // The boost applies to the finished curve value, not to the base: 150 becomes 300.
    return boostOn ? LevelCurve::Doubled(value) : value;
}
