/*
 * Joins the save's records with the design tables for the stage being played. A first pass over
 * the upgrade records adds each bought one to the spending and turns each unbought one into an
 * offer; a second pass over the food curves adds up the levels already paid for and offers the
 * next one. Both passes add to the same total.
 */
#include "autoplay/PurchaseRecords.h"

#include "Game/Data/IUserDataMode.h"
#include "Game/Systems/LevelCurve.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"

namespace autoplay {

namespace {

constexpr int32_t kAddCustomer = static_cast<int32_t>(UpgradeSystem::UpgradeType::AddCustomer);
constexpr int32_t kAddFisher = static_cast<int32_t>(UpgradeSystem::UpgradeType::AddFishingStaff);

bool HiresWorker(int32_t type) {
    using Type = UpgradeSystem::UpgradeType;
    return type == kAddFisher || type == static_cast<int32_t>(Type::AddTransportStaff) ||
           type == static_cast<int32_t>(Type::AddCounterCashierStaff);
}

// The first record for the facility decides; one with no record counts as closed, so its food is
// not offered.
bool FacilityOpen(StageData& stage, int32_t facilityIdx) {
    for (const auto& record : stage.StageFacilityDataList)
        if (record && record->FacilityIdx == facilityIdx) return record->IsOpen;
    return false;
}

int32_t LevelOf(IUserDataMode& mode, int32_t fishIdx) {
    for (const auto& record : mode.GetFishUpgradeDatas())
        if (record && record->FishIdx == fishIdx) return record->Level;
    return 1;
}

}  // namespace

PurchaseRecords ReadPurchaseRecords(IUserDataMode& mode, const Quilmar::UpgradeInfo* upgrades,
                                    const Quilmar::FacilityUpgrade* curves) {
    PurchaseRecords out;
    StageData& stage = mode.GetStageData();
    for (const auto& record : mode.GetUpgradeGroupData().StageUpgradeCollectionList) {
        // The list can hold other stages' records, which must not count towards this stage's
        // spending.
        if (!record || record->StageIdx != stage.StageIdx) continue;
        const Quilmar::UpgradeInfoData* row =
            upgrades ? upgrades->GetData({stage.StageIdx, record->UpgradeIdx}) : nullptr;
        if (!row) continue;
        if (record->IsBuyCheckProperty.Value()) {
            ++out.upgradesBought;
            out.spent += row->cost();
            out.fisherHired = out.fisherHired || row->upgrade_type() == kAddFisher;
        } else {
            out.offers.push_back({ShopOffer::Kind::Upgrade, record->UpgradeIdx, eng::BigInteger(row->cost()),
                                  row->upgrade_type() == kAddCustomer, row->upgrade_type() == kAddFisher,
                                  HiresWorker(row->upgrade_type())});
        }
    }
    // Without curves the result still holds the upgrades, but no food levels.
    if (!curves) return out;
    for (const Quilmar::FacilityUpgradeData& row : curves->DataList()) {
        if (row.stageidx() != stage.StageIdx) continue;
        const LevelCurve price{row.base_income_cost(), row.income_cost_multiple(), row.value_count(),
                               row.income_cost_level_multiple()};
        const int32_t level = LevelOf(mode, row.facilityidx());
        // At(l) is the price of going from level l to l + 1: a food at level 4 has cost At(1) +
        // At(2) + At(3), counts 3 levels gained and is offered at At(4).
        for (int32_t l = 1; l < level; ++l) out.spent += price.At(l);
        out.levelsGained += level > 1 ? level - 1 : 0;
        // The comparison is strict, so a food at its highest level gives no offer.
        if (level < row.max_ugprade_count() && FacilityOpen(stage, row.openfacilitycheck()))
            out.offers.push_back(
                {ShopOffer::Kind::Level, row.facilityidx(), eng::BigInteger(price.At(level))});
    }
    return out;
}

}  // namespace autoplay
