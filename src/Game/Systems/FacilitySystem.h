#pragma once
// FacilitySystem: the facility rules that the world and the screens call, owned by the game root. It
// holds no state: every value lives in the current data set of UserDataSystem or in the tables.
//
// Built so far: the facility records of a stage (first-run grant and next-stage move). Customer routes,
// food levels, prices and sale values come with the progression work.
#include <cstdint>

class UserDataSystem;
namespace Quilmar {
class StageFacilityInfo;
}

class FacilitySystem {
  public:
    explicit FacilitySystem(UserDataSystem& userData) : userData(userData) {}
    FacilitySystem(const FacilitySystem&) = delete;
    FacilitySystem& operator=(const FacilitySystem&) = delete;

    // Rebuilds the current data set's facility records for `stageidx`: the list is emptied (the list
    // object stays) and gets one closed record per Quilmar::StageFacilityInfo row of that stage, in table
    // order, nothing paid and nothing stored; then a debounced save is requested. Without a loaded data
    // set nothing changes; without the table the list is left empty.
    void CreateStageFacility(int32_t stageidx);
    void CreateStageFacility(int32_t stageidx, const Quilmar::StageFacilityInfo* table);

  private:
    UserDataSystem& userData;
};
