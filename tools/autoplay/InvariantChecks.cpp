/*
 * Runs three ledgers over one stage reading and turns the first complaint into a named rule. The
 * money ledger is also fed between checks by two subscriptions, which tell it of balance changes
 * and rewards as they happen. A stage move goes through BeginMove, then CheckMoving while there is
 * no stage to read, then EndMove, after which Check applies again.
 */
#include "autoplay/InvariantChecks.h"

#include "Game/Data/UserDataSystem.h"

namespace autoplay {

// The callbacks hold this object's address, so it must stay where it was made.
InvariantChecks::InvariantChecks(UserDataSystem& data, IUserDataMode& mode, double waitLimitSeconds,
                                 const StageReading& start)
    : waitLimit(waitLimitSeconds),
      waits(waitLimitSeconds, kEmptyRackLimitSeconds),
      money(start.world.money, SpendingOf(start)) {
    balance =
        mode.GetMoney().Subscribe([this](const eng::BigInteger& value) { money.OnBalance(value); }, true);
    rewards = data.MoneyRewarded.Subscribe([this](const eng::BigInteger& amount) { money.OnReward(amount); });
}

std::optional<BrokenRule> InvariantChecks::Check(const StageReading& reading, double now) {
    if (std::optional<std::string> broken = items.Check(reading.items, IsAlive))
        return BrokenRule{"item accounting", *broken};
    if (std::optional<std::string> broken = waits.Observe(now, reading.customers))
        return BrokenRule{"customer wait", *broken};
    if (std::optional<std::string> broken = money.Check(reading.world.money, SpendingOf(reading)))
        return BrokenRule{"money", *broken};
    return std::nullopt;
}

void InvariantChecks::BeginMove() {
    money.BeginMove();
}

std::optional<BrokenRule> InvariantChecks::CheckMoving(const eng::BigInteger& balance) {
    // There is no stage to read payments from, so the spending passed is empty.
    if (std::optional<std::string> broken = money.Check(balance, {})) return BrokenRule{"money", *broken};
    return std::nullopt;
}

std::optional<BrokenRule> InvariantChecks::EndMove(const StageReading& reading,
                                                   const eng::BigInteger& seedMoney) {
    // Fresh ledgers: the old stage's items are missing from the new census and would be taken as
    // destroyed or lost.
    items = ItemLedger();
    waits = CustomerWaitWatch(waitLimit, kEmptyRackLimitSeconds);
    if (std::optional<std::string> broken =
            money.EndMove(reading.world.money, seedMoney, SpendingOf(reading)))
        return BrokenRule{"money", *broken};
    return std::nullopt;
}

}  // namespace autoplay
