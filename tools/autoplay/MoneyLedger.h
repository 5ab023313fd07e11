#pragma once
// The invariant "money explained": from the start of play, the money is the money at the start plus
// every credit minus every payment the save owner made (UserDataSystem::MoneyRewarded), less what moves
// to the next stage took away; and on each stage the payments are what its unlock spots took (the
// facility records' paid amounts) plus what the player's purchases cost (the bought upgrades' and the
// food levels' prices). A balance changed behind the save owner's back, or a charge nobody can name,
// breaks it.
//
// A move to the next stage may set the balance to 0 once, behind the save owner's back (the old stage's
// money stays there); what it credits after that is the new stage's seed money, and nothing is paid
// until the new stage plays.
//
//     MoneyLedger ledger(money, spent);                 // when play starts
//     ledger.OnBalance(value);                          // each change of the balance
//     ledger.OnReward(amount);                          // each credit (+) or payment (-)
//     if (auto broken = ledger.Check(money, spent)) ...
//     ledger.BeginMove();  ...  ledger.EndMove(money, seed, spent)
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/BigInteger.h"

namespace autoplay {

// What the save's records say was spent on the stage.
struct StageSpending {
    eng::BigInteger unlocks;    // paid toward facility openings
    eng::BigInteger purchases;  // the prices of the bought one-time upgrades and the food levels gained

    bool operator==(const StageSpending&) const = default;
};

class MoneyLedger {
  public:
    MoneyLedger(eng::BigInteger money, StageSpending spent);

    // A change of the balance, told before the save owner's report of the credit or payment that made it
    // (if any).
    void OnBalance(const eng::BigInteger& value);
    void OnReward(const eng::BigInteger& amount);

    // The first rule broken by the balance and the records as they are now; none while they agree.
    std::optional<std::string> Check(const eng::BigInteger& money, const StageSpending& spent);

    // The stage is being left: its records are gone from now on, the balance may be reset once.
    void BeginMove();
    // The next stage plays: the balance must be its `seedMoney`, credited after the reset, plus what came
    // in since; its records are the new stage's start. The broken rule, if any.
    std::optional<std::string> EndMove(const eng::BigInteger& money, const eng::BigInteger& seedMoney,
                                       const StageSpending& spent);
    bool Moving() const { return moving; }

    const eng::BigInteger& Credited() const { return credited; }    // money credited (sales, gifts)
    const eng::BigInteger& Paid() const { return paid; }            // money paid, as a positive sum
    const eng::BigInteger& Forfeited() const { return forfeited; }  // balances the moves reset
    int64_t Credits() const { return credits; }                     // number of credits

  private:
    // A change of the balance that no report followed: the move's reset, or left for Check to name.
    void SettleBalance();

    eng::BigInteger startMoney;
    eng::BigInteger expected;  // the balance the reports explain
    eng::BigInteger credited;
    eng::BigInteger paid;
    eng::BigInteger forfeited;
    int64_t credits = 0;
    std::optional<eng::BigInteger> unreported;  // a change of the balance awaiting its report
    // The stage's start: what was paid in all then, and its records.
    eng::BigInteger stagePaidBase;
    StageSpending stageBase;
    // During a move.
    bool moving = false;
    bool resetSeen = false;
    eng::BigInteger paidAtMove;
    eng::BigInteger moneyAtMove;
    eng::BigInteger seedCredited;  // credited since the reset
};

}  // namespace autoplay
