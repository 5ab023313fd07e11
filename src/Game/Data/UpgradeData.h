#pragma once
// The live record of one one-time stage upgrade.
#include <cstdint>

#include "engine/rx/Property.h"

class UpgradeData {
  public:
    UpgradeData(int32_t upgradeIdx, int32_t upgradeType, int32_t stageIdx, bool isBuyCheck)
        : UpgradeIdx(upgradeIdx),
          UpgradeType(upgradeType),
          StageIdx(stageIdx),
          IsBuyCheckProperty(isBuyCheck) {}

    int32_t UpgradeIdx = 0;   // second key of Quilmar::UpgradeInfo
    int32_t UpgradeType = 0;  // an UpgradeSystem::UpgradeType value
    int32_t StageIdx = 0;
    eng::rx::Property<bool> IsBuyCheckProperty;  // bought; subscribers apply the effect when it turns true

    // Marks it bought; notifies only when it was not.
    void UpgradeGet() { IsBuyCheckProperty.SetValue(true); }
};
