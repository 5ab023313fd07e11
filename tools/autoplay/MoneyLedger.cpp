/*
 * Rebuilds the balance from the reported credits and payments and compares it with the real one. A
 * balance change waits in a single slot for the report that explains it; when something else comes
 * first, SettleBalance drops it without adding it to the expected sum, so a later Check finds the
 * gap. BeginMove and EndMove bracket a stage move, and in between one drop to zero is accepted as
 * forfeited money.
 */
#include "autoplay/MoneyLedger.h"

#include <fmt/format.h>

namespace autoplay {

MoneyLedger::MoneyLedger(eng::BigInteger money, StageSpending spent)
    : startMoney(money), expected(std::move(money)), stageBase(std::move(spent)) {}

void MoneyLedger::OnBalance(const eng::BigInteger& value) {
    SettleBalance();
    unreported = value;
}

// With 85 expected and a balance of 105 waiting, a report of 20 matches and empties the slot.
void MoneyLedger::OnReward(const eng::BigInteger& amount) {
    // The save owner changes the balance first and reports the amount after: the two are one change.
    if (unreported && *unreported == expected + amount)
        unreported.reset();
    else
        SettleBalance();
    expected += amount;
    if (amount > 0) {
        credited += amount;
        ++credits;
        if (moving && resetSeen) seedCredited += amount;
    } else {
        paid -= amount;
    }
}

void MoneyLedger::SettleBalance() {
    if (!unreported) return;
    // With 85 expected, a change to 0 here forfeits 85 and restarts the sum at 0; a second
    // unreported zero in the same move is not accepted this way.
    if (moving && !resetSeen && *unreported == 0) {
        forfeited += expected;
        expected = eng::BigInteger(0);
        resetSeen = true;
    }
    // Any other unreported change stays unexplained: Check names the balance that results.
    unreported.reset();
}

std::optional<std::string> MoneyLedger::Check(const eng::BigInteger& money, const StageSpending& spent) {
    SettleBalance();
    if (money != expected) {
        if (forfeited == 0)
            return fmt::format("the money is {} but the start {} + credits {} - payments {} make {}", money,
                               startMoney, credited, paid, expected);
        return fmt::format(
            "the money is {} but the start {} + credits {} - payments {} - what stage moves reset {} make {}",
            money, startMoney, credited, paid, forfeited, expected);
    }
    if (moving) return std::nullopt;  // the old stage's records are gone, the new one's not there yet
    // Paid runs over the whole play, so both sides count from the stage's start: 60 paid with a
    // base of 40 leaves 20 to match.
    const eng::BigInteger stagePaid = paid - stagePaidBase;
    const eng::BigInteger unlocks = spent.unlocks - stageBase.unlocks;
    const eng::BigInteger purchases = spent.purchases - stageBase.purchases;
    if (stagePaid != unlocks + purchases)
        return fmt::format("payments of {} but the unlock spots took {} and purchases came to {}", stagePaid,
                           unlocks, purchases);
    return std::nullopt;
}

void MoneyLedger::BeginMove() {
    SettleBalance();
    moving = true;
    resetSeen = expected == 0;  // a balance of 0 needs no reset
    paidAtMove = paid;
    moneyAtMove = expected;
    seedCredited = eng::BigInteger(0);
}

std::optional<std::string> MoneyLedger::EndMove(const eng::BigInteger& money,
                                                const eng::BigInteger& seedMoney,
                                                const StageSpending& spent) {
    SettleBalance();
    moving = false;
    // The new bases go in before the tests, since the closing Check compares against them.
    stagePaidBase = paid;
    stageBase = spent;
    if (!resetSeen) return fmt::format("the stage move kept the old stage's money ({})", moneyAtMove);
    if (paid != paidAtMove) return fmt::format("{} was paid during the stage move", paid - paidAtMove);
    if (seedCredited != seedMoney)
        return fmt::format("the stage move credited {} but the new stage's seed money is {}", seedCredited,
                           seedMoney);
    return Check(money, spent);
}

}  // namespace autoplay
