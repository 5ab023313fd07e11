#pragma once
// UpgradeSystem: the one-time stage upgrades, owned by the game root. It holds no state: the records live
// in the current data set's UpgradeGroupData, the rows in Quilmar::UpgradeInfo.
//
// The no-table overloads read Quilmar::Tables, the current stage (StageData::StageIdx of the current
// data set) and the loaded stage world; the others take them, for tests and tools.
#include <cstdint>

class IStageWorld;
class UserDataSystem;
namespace Quilmar {
class StageInfo;
class UpgradeInfo;
}  // namespace Quilmar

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

    // Re-applies the bought staff upgrades when the stage root switches its workers on: AddUpgradeData for
    // every bought record in list order except AddCustomer, whose customers the stage root spawns itself
    // (GetUpgradeValue(AddCustomer, -1) of them).
    void StartUpgradeCheck();
    void StartUpgradeCheck(IStageWorld* world, const Quilmar::UpgradeInfo* table);

    // Applies one bought upgrade at once: AddTransportStaff switches on a transport worker, AddCustomer
    // spawns a customer, AddFishingStaff switches on a fishing worker bound to the row's value2 fish room
    // and AddCounterCashierStaff a checkout worker (these two only when the current stage has the row);
    // other kinds act through GetUpgradeValue. Without a world nothing happens.
    void AddUpgradeData(int32_t upgradeidx, int32_t upgradetype);
    void AddUpgradeData(int32_t upgradeidx, int32_t upgradetype, IStageWorld* world,
                        const Quilmar::UpgradeInfo* table);

    // The summed `value` of the bought upgrades of kind `type`, from their Quilmar::UpgradeInfo rows of the
    // current stage (records without a row add nothing). `value2` of 1 or more keeps only the rows aimed
    // at that facility, 0 or less keeps every row. AddCustomer ignores the filter and adds the stage's
    // start_consumer_count; it is 0 when the stage has no Quilmar::StageInfo row.
    float GetUpgradeValue(int32_t type, int32_t value2);
    float GetUpgradeValue(int32_t type, int32_t value2, const Quilmar::UpgradeInfo* table,
                          const Quilmar::StageInfo* stages);
    float GetUpgradeValue(UpgradeType type, int32_t value2) {
        return GetUpgradeValue(static_cast<int32_t>(type), value2);
    }

  private:
    int32_t CurrentStageIdx() const;

    UserDataSystem& userData;
};
