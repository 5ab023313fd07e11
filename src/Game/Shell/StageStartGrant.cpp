/*
 * Sets up a stage's start money behind a per-stage counter that is checked before any money is
 * touched. Crediting wipes the old balance, pays the table's amount and then raises the counter.
 * Recovery looks for a stage that has upgrade rows in the table but no records in the save, fills
 * in facilities, upgrades and money in that order, and then asks for a save.
 */
#include "Game/Shell/StageStartGrant.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Log.h"

namespace {

constexpr int32_t kMoney = static_cast<int32_t>(Config::CurrencyID::Money);
constexpr int32_t kCurrency = static_cast<int32_t>(Config::RewardType::Currency);

const Quilmar::StageInfoData* StageRow(int32_t stageIdx) {
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    return stages ? stages->GetData(stageIdx) : nullptr;
}

bool StageHasUpgradeRows(int32_t stageIdx) {
    const Quilmar::UpgradeInfo* upgrades = Quilmar::Tables::Find<Quilmar::UpgradeInfo>();
    if (!upgrades) return false;
    for (const Quilmar::UpgradeInfoData& row : upgrades->DataList())
        if (row.stageidx() == stageIdx) return true;
    return false;
}

}  // namespace

bool StageStartGrant::SeedMoneyCredited(const UserDataSystem& userData, int32_t stageIdx) {
    return userData.GetRecordCount(Config::RecordCountKeys::StartStage, stageIdx) > 0;
}

void StageStartGrant::MarkSeedMoneyCredited(UserDataSystem& userData, int32_t stageIdx) {
    // The guard keeps repeated calls from raising the counter again.
    if (!SeedMoneyCredited(userData, stageIdx))
        userData.AddRecordCount(Config::RecordCountKeys::StartStage, 1, stageIdx);
}

bool StageStartGrant::CreditSeedMoney(UserDataSystem& userData, int32_t stageIdx) {
    IUserDataMode* mode = userData.CurMode();
    const Quilmar::StageInfoData* row = StageRow(stageIdx);
    if (!mode || !row) return false;
    // This check must come before the zeroing below: a second call would otherwise wipe what the
    // player has earned on the stage.
    if (SeedMoneyCredited(userData, stageIdx)) {
        eng::Log::Warningf("Stage {}: its seed money was credited before; not again", stageIdx);
        return false;
    }
    userData.HUDMoney.SetValue(eng::BigInteger(0));
    mode->SetMoney(eng::BigInteger(0));
    userData.SetReward(kCurrency, kMoney, eng::BigInteger(row->seedmoney_value()), true);
    MarkSeedMoneyCredited(userData, stageIdx);
    return true;
}

bool StageStartGrant::RecoverInterruptedMove(UserDataSystem& userData, FacilitySystem& facilities,
                                             UpgradeSystem& upgrades) {
    IUserDataMode* mode = userData.CurMode();
    if (!mode) return false;
    const int32_t stageIdx = mode->GetStageData().StageIdx;
    // A stage with no upgrade rows could never gain records, so without that test it would look
    // unfinished at every start.
    if (!StageRow(stageIdx) || !StageHasUpgradeRows(stageIdx) || upgrades.HasStageUpgradeData(stageIdx))
        return false;
    eng::Log::Warningf("Stage {} has no upgrade records: the move to it did not finish; setting it up now",
                       stageIdx);
    // Existing facility records are kept, because CreateStageFacility clears the list before
    // filling it.
    if (mode->GetStageData().StageFacilityDataList.empty()) facilities.CreateStageFacility(stageIdx);
    upgrades.StageSetUpgradeData(stageIdx);
    // The result is ignored: if the money was credited before, the rest of the set-up still counts
    // as a recovery.
    CreditSeedMoney(userData, stageIdx);
    userData.Save(false);
    return true;
}
