#pragma once
// FacilitySystem: the facility rules that the world and the screens call, owned by the game root. It
// holds no state: every value lives in the current data set of UserDataSystem or in the tables.
//
// The no-table overloads read Quilmar::Tables, the current stage (StageData::StageIdx of the current
// data set), the loaded stage world and eng::Random::Global(); the others take them, for tests and tools.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/BigInteger.h"

class IStageWorld;
class StageFishUpgradeData;
class UserDataSystem;
namespace eng {
class Random;
}
namespace Quilmar {
class ConsumerMoveInfo;
class ConsumerMoveInfoData;
class FacilityInfo;
class FacilityUpgrade;
class FishInfo;
class StageFacilityInfo;
}  // namespace Quilmar

class FacilitySystem {
  public:
    // Whether the sale boost runs at the moment of the call; no source means never.
    using BoostSource = std::function<bool()>;

    explicit FacilitySystem(UserDataSystem& userData, BoostSource isBoostOn = {})
        : userData(userData), isBoostOn(std::move(isBoostOn)) {}
    FacilitySystem(const FacilitySystem&) = delete;
    FacilitySystem& operator=(const FacilitySystem&) = delete;

    // Rebuilds the current data set's facility records for `stageidx`: the list is emptied (the list
    // object stays) and gets one closed record per Quilmar::StageFacilityInfo row of that stage, in table
    // order, nothing paid and nothing stored; then a debounced save is requested. Without a loaded data
    // set nothing changes; without the table the list is left empty.
    void CreateStageFacility(int32_t stageidx);
    void CreateStageFacility(int32_t stageidx, const Quilmar::StageFacilityInfo* table);

    // The route of a new customer: a uniformly drawn Quilmar::ConsumerMoveInfo row of `stageidx` among
    // those whose every facility is open in the world and, for a facility with a cooking group, whose
    // cooking station's record is open (looking the record up appends a closed one when missing). Null
    // when no row qualifies, when there is no world or no table; only a qualifying set draws a number.
    const Quilmar::ConsumerMoveInfoData* CreatePattern(int32_t stageidx);
    const Quilmar::ConsumerMoveInfoData* CreatePattern(int32_t stageidx, const IStageWorld* world,
                                                       eng::Random& random,
                                                       const Quilmar::ConsumerMoveInfo* routes,
                                                       const Quilmar::FacilityInfo* facilities);

    // The level record of a food kind (the argument is a fish index), never null: the first record with
    // that index, or a new level-1 record appended to the list (saved with the next save). Without a
    // loaded data set the new record is handed out unkept.
    std::shared_ptr<StageFishUpgradeData> GetFacilityUpgradeData(int32_t facilityidx);

    // How many level records are at or above the highest level of their food's Quilmar::FacilityUpgrade
    // row of the current stage; records without a row there are not counted.
    int32_t GetFishUpgradeMaxLevelCount();
    int32_t GetFishUpgradeMaxLevelCount(const Quilmar::FacilityUpgrade* curves);

    // The price of raising food `fishidx` from `level` to `level + 1` on the current stage's curve
    // (base_income_cost, income_cost_multiple, value_count, income_cost_level_multiple); 0 without a row.
    eng::BigInteger GetFishUpgradeLevelCost(int32_t fishidx, int32_t level);
    eng::BigInteger GetFishUpgradeLevelCost(int32_t fishidx, int32_t level,
                                            const Quilmar::FacilityUpgrade* curves);

    // The sale value of one item of food `fishidx` at `level`: FishInfo's base_revenue on the current
    // stage's curve (income_multiple_value, value_count, income_multiple_value_group), doubled while the
    // boost runs; 0 without a curve row or a FishInfo row.
    eng::BigInteger GetFishCurSellProductValue(int32_t fishidx, int32_t level);
    eng::BigInteger GetFishCurSellProductValue(int32_t fishidx, int32_t level,
                                               const Quilmar::FacilityUpgrade* curves,
                                               const Quilmar::FishInfo* fish, bool boostOn);

  private:
    int32_t CurrentStageIdx() const;

    UserDataSystem& userData;
    BoostSource isBoostOn;
};
