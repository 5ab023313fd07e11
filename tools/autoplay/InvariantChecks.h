#pragma once
// The game's invariants, checked after every frame of a play test: every item accounted for
// (ItemLedger), no customer waiting too long (CustomerWaitWatch), money explained by credits, payments
// and the records of what they bought (MoneyLedger, fed by the save owner's UserDataSystem::MoneyRewarded
// and the balance's own changes). A move to the next stage ends the stage's items and customers; the
// ledgers of both start again with the new stage, and the money ledger explains the move.
#include <optional>
#include <string>

#include "autoplay/CustomerWaitWatch.h"
#include "autoplay/ItemLedger.h"
#include "autoplay/MoneyLedger.h"
#include "autoplay/StageWorldReader.h"
#include "engine/rx/Subscription.h"

class IUserDataMode;
class UserDataSystem;

namespace autoplay {

struct BrokenRule {
    std::string rule;     // "item accounting", "customer wait", "money"
    std::string details;  // what broke it
};

class InvariantChecks {
  public:
    // Play starts now: `start` is the stage as it is; `data` and its data set `mode` must outlive the
    // checks.
    InvariantChecks(UserDataSystem& data, IUserDataMode& mode, double waitLimitSeconds,
                    const StageReading& start);

    // The first rule that `reading` (the stage after a frame, at game time `now`) breaks; none while all
    // hold.
    std::optional<BrokenRule> Check(const StageReading& reading, double now);

    // The stage is being left (its world is going): only the money is checked until EndMove.
    void BeginMove();
    std::optional<BrokenRule> CheckMoving(const eng::BigInteger& money);
    // The next stage plays: `reading` is its start, `seedMoney` what it grants.
    std::optional<BrokenRule> EndMove(const StageReading& reading, const eng::BigInteger& seedMoney);

    const ItemLedger& Items() const { return items; }
    const CustomerWaitWatch& Waits() const { return waits; }
    const MoneyLedger& Money() const { return money; }

  private:
    static StageSpending SpendingOf(const StageReading& reading) {
        return {reading.unlockPaid, reading.purchases.spent};
    }

    // Ten game minutes at an empty rack: the scripted player restocks long before that, so a customer
    // that waits this long means the shop stopped selling.
    static constexpr double kEmptyRackLimitSeconds = 600;
    double waitLimit;
    ItemLedger items;
    CustomerWaitWatch waits;
    MoneyLedger money;
    eng::rx::Subscription rewards;
    eng::rx::Subscription balance;
};

}  // namespace autoplay
