#pragma once
// What the save's records say the player has bought on the current stage, and what the upgrade popup
// sells next: the one-time upgrades not bought (at their Quilmar::UpgradeInfo cost) and the next level
// of each food whose facility is open (at its curve's price), as the popup's rows show them. It only
// reads: a food without a level record is at level 1.
#include <cstdint>
#include <vector>

#include "autoplay/ShopPolicy.h"
#include "engine/core/BigInteger.h"

class IUserDataMode;
namespace Quilmar {
class FacilityUpgrade;
class UpgradeInfo;
}  // namespace Quilmar

namespace autoplay {

struct PurchaseRecords {
    eng::BigInteger spent;       // the prices of the bought upgrades and of every food level above 1
    int32_t upgradesBought = 0;  // one-time upgrades of the stage bought
    int32_t levelsGained = 0;    // food levels above 1, summed over the stage's foods
    bool fisherHired = false;    // an upgrade of the stage that hires a fishing worker is bought
    std::vector<ShopOffer> offers;
};

PurchaseRecords ReadPurchaseRecords(IUserDataMode& mode, const Quilmar::UpgradeInfo* upgrades,
                                    const Quilmar::FacilityUpgrade* curves);

}  // namespace autoplay
