#pragma once
// What the scripted player buys in the upgrade popup, and when it goes shopping:
//   - it saves for the next unlock spot first (the spots open the stage's facilities, where the foods
//     and the upgrades come from), then for the cheapest upgrade that hires a worker (a fishing,
//     transport or checkout worker takes work off the player's hands): a purchase must leave what they
//     need, unless it costs at most kCheapBesidePercent of that (it hardly delays them, and a food level
//     brings the money in sooner);
//   - nothing before the stage sells (its counter and a rack open): nothing would earn back what a
//     purchase took, and the next spot might never open;
//   - of what fits, it buys the cheapest offer first, a one-time upgrade before a food level of the same
//     price (either tab);
//   - except more customers: while the stage sells a fishing worker that is not hired yet, the upgrade
//     that brings more customers waits for it. Customers at a rack take in a fixed order, so more of them
//     than the player's own fishing can serve leave the last ones waiting at an empty rack;
//   - it goes to the popup only when the upgrade button's red dot is on and something fits, and at most
//     once in kShopEvery seconds, so that it spends most of its time serving; once there it buys one
//     offer after another until nothing fits, then closes the popup;
//   - when the stage-clear red dot is on, it leaves the stage: the next-stage popup's move button;
//   - the ad vehicle's offer: the ride for cash when the cash covers it, else the offer is closed.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/BigInteger.h"

namespace autoplay {

// One thing the upgrade popup sells now.
struct ShopOffer {
    enum class Kind { Upgrade, Level };
    Kind kind = Kind::Upgrade;
    int32_t id = 0;  // the upgrade's index (Quilmar::UpgradeInfo), or the food's fish index
    eng::BigInteger price;
    bool bringsCustomers = false;  // an upgrade that adds customers
    bool hiresFisher = false;      // an upgrade that hires a fishing worker
    bool hiresWorker = false;      // an upgrade that hires a worker of any kind

    bool operator==(const ShopOffer&) const = default;
};

// A purchase this small beside what is saved for may eat into it.
inline constexpr int32_t kCheapBesidePercent = 25;

// Game seconds between two shopping trips at least.
inline constexpr double kShopEvery = 30;

// What the choice looks at besides the offers.
struct ShopPurse {
    eng::BigInteger money;
    eng::BigInteger reserve;   // what the next unlock spot still needs
    bool fisherHired = false;  // a fishing worker of the stage has been hired
    bool earning = true;       // the stage sells: its counter and a rack are open
};

// The offer to buy, or none when nothing fits.
std::optional<ShopOffer> ChooseOffer(const std::vector<ShopOffer>& offers, const ShopPurse& purse);

}  // namespace autoplay
