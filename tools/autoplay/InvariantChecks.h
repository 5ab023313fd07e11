#pragma once
// The game's invariants, checked after every frame of a play test: every item accounted for
// (ItemLedger), no customer waiting too long (CustomerWaitWatch), money explained by credits and
// payments (MoneyLedger, fed by the save owner's UserDataSystem::MoneyRewarded).
#include <optional>
#include <string>

#include "autoplay/CustomerWaitWatch.h"
#include "autoplay/ItemLedger.h"
#include "autoplay/MoneyLedger.h"
#include "autoplay/StageWorldReader.h"
#include "engine/rx/Subscription.h"

class UserDataSystem;

namespace autoplay {

struct BrokenRule {
    std::string rule;     // "item accounting", "customer wait", "money"
    std::string details;  // what broke it
};

class InvariantChecks {
  public:
    // Play starts now: `start` is the stage as it is, `data` the save owner (it must outlive the checks).
    InvariantChecks(UserDataSystem& data, double waitLimitSeconds, const StageReading& start);

    // The first rule that `reading` (the stage after a frame, at game time `now`) breaks; none while all
    // hold.
    std::optional<BrokenRule> Check(const StageReading& reading, double now);

    const ItemLedger& Items() const { return items; }
    const CustomerWaitWatch& Waits() const { return waits; }
    const MoneyLedger& Money() const { return money; }

  private:
    ItemLedger items;
    CustomerWaitWatch waits;
    MoneyLedger money;
    eng::rx::Subscription rewards;
};

}  // namespace autoplay
