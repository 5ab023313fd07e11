// Transport workers and their upgrades (stage 1): hiring through AddTransportStaff, the walking speed
// (TransportStaffSpeedUp, 20 %) and the capacity (TransportStaffCapacityUp, +2), bought before the hiring
// or while the worker runs.
#include <gtest/gtest.h>

#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/CarryWorldKit.h"

namespace {

using carry_test::CarryWorld;
using namespace carry_test;

constexpr int32_t kAddTransportStaff = 6;  // upgrade rows of stage 1
constexpr int32_t kSpeedUp = 12;           // 20 %
constexpr int32_t kCapacityUp = 13;        // +2

class CarryUpgrades : public CarryWorld {
  protected:
    void Buy(int32_t upgradeIdx) {
        std::shared_ptr<UpgradeData> record = game.Mode().GetUpgradeGroupData().FindUpgradeData(upgradeIdx);
        ASSERT_TRUE(record);
        record->UpgradeGet();
        game.Root()->UpgradeSystem().AddUpgradeData(upgradeIdx, record->UpgradeType);
    }
    CarryCasher* HireByUpgrade() {
        auto* next =
            dynamic_cast<CarryCasher*>(stage->ActiveCarryCasher(IStageWorld::CasherType::CarryCasher));
        Buy(kAddTransportStaff);
        EXPECT_TRUE(next && next->GetSceneObject().ActiveSelf()) << "the upgrade switched the worker on";
        return next;
    }
    static bool MarkerShown(const CarryCasher* worker) {
        return worker->SpeedUpObj && worker->SpeedUpObj->ActiveSelf();
    }
    void Check(bool boughtBeforeHiring);
};

// Either way the worker walks at 3 units/s plus 20 % of it, shows its speed-up marker and takes loads of
// five.
void CarryUpgrades::Check(bool boughtBeforeHiring) {
    if (boughtBeforeHiring) {
        Buy(kSpeedUp);
        Buy(kCapacityUp);
    }
    CarryCasher* worker = HireByUpgrade();
    ASSERT_NE(worker, nullptr);
    if (!boughtBeforeHiring) {
        EXPECT_FLOAT_EQ(worker->CasherMoveSpeed, 3.f);
        EXPECT_EQ(worker->StartCarryCount, kCarryCount);
        EXPECT_FALSE(MarkerShown(worker));
        game.H().RunSeconds(0.5);
        Buy(kSpeedUp);
        Buy(kCapacityUp);
    }
    EXPECT_FLOAT_EQ(worker->CasherMoveSpeed, 3.6f);
    EXPECT_TRUE(MarkerShown(worker));
    EXPECT_EQ(worker->StartCarryCount, kCarryCount + 2);

    FillBucket(snapperRoom, kSnapper, 6);
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(worker) == 5; }, 900));
    game.H().RunSeconds(0.5);
    EXPECT_EQ(Carried(worker), 5u) << "full: no sixth";
    ASSERT_TRUE(game.H().RunUntil([&] { return Stored(snapperRack) == 5; }, 900));
    EXPECT_EQ(Stored(snapperRoom), 1);
}

TEST_F(CarryUpgrades, BoughtBeforeTheHiring) {
    Check(true);
}

TEST_F(CarryUpgrades, BoughtWhileItWorks) {
    Check(false);
}

}  // namespace
