#pragma once
// UpgradeSystem: the one-time stage upgrades, owned by the game root. It holds no state: the records live
// in the current data set's UpgradeGroupData, the rows in Quilmar::UpgradeInfo.
//
// Built so far: the upgrade records of a stage (first-run grant and after a next-stage load). Applying a
// bought upgrade, the start-of-stage re-application and the summed values come with the progression work.
#include <cstdint>

class UserDataSystem;
namespace Quilmar {
class UpgradeInfo;
}

class UpgradeSystem {
  public:
    // The kind of a one-time upgrade (UpgradeData::UpgradeType, UpgradeInfoData::upgrade_type).
    enum class UpgradeType : int32_t {
        AddTransportStaff = 1,
        TransportStaffSpeedUp = 2,
        AddCustomer = 3,
        PlayerSpeedUp = 4,
        PlayerCapacityUp = 5,
        ShelfCapacityUp = 6,
        CookingSpeedUp = 7,
        TransportStaffCapacityUp = 8,
        AddFishingStaff = 9,
        AddCounterCashierStaff = 10,
        FishCasherSpeedUp = 11,
    };

    explicit UpgradeSystem(UserDataSystem& userData) : userData(userData) {}
    UpgradeSystem(const UpgradeSystem&) = delete;
    UpgradeSystem& operator=(const UpgradeSystem&) = delete;

    // Makes the upgrade records belong to `stageidx`: when any record already has that stage the list is
    // kept as it is (bought flags included); otherwise it is cleared and gets one not-bought record per
    // Quilmar::UpgradeInfo row of the stage, in table order. Either way a debounced save is requested.
    // Without a loaded data set nothing changes.
    void StageSetUpgradeData(int32_t stageidx);
    void StageSetUpgradeData(int32_t stageidx, const Quilmar::UpgradeInfo* table);

    // Whether some upgrade record of the current data set belongs to `stageidx`.
    bool HasStageUpgradeData(int32_t stageidx) const;

  private:
    UserDataSystem& userData;
};
