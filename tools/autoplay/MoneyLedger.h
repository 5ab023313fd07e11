#pragma once
// The invariant "money explained": from the start of play, the money is the money at the start plus
// every credit minus every payment the save owner made (UserDataSystem::MoneyRewarded), and the
// payments are what the unlock spots took (the facility records' paid amounts) plus the purchases the
// player made. A balance changed behind the save owner's back, or a charge nobody can name, breaks it.
//
//     MoneyLedger ledger(money, unlockPaid);            // when play starts
//     ledger.OnReward(amount);                          // each credit (+) or payment (-)
//     if (auto broken = ledger.Check(money, unlockPaid)) ...
#include <optional>
#include <string>

#include "engine/core/BigInteger.h"

namespace autoplay {

class MoneyLedger {
  public:
    // `unlockPaid`: the sum of what the stage's facility records say was paid toward their opening.
    MoneyLedger(eng::BigInteger money, eng::BigInteger unlockPaid);

    void OnReward(const eng::BigInteger& amount);
    // A purchase the player made (an upgrade, a level): a payment that no unlock spot explains.
    void OnPurchase(const eng::BigInteger& amount) { purchases += amount; }

    // The first rule broken by the balance and the records as they are now; none while they agree.
    std::optional<std::string> Check(const eng::BigInteger& money, const eng::BigInteger& unlockPaid) const;

    const eng::BigInteger& Credited() const { return credited; }  // money credited (sales, gifts)
    const eng::BigInteger& Paid() const { return paid; }          // money paid, as a positive sum
    int64_t Credits() const { return credits; }                   // number of credits

  private:
    eng::BigInteger startMoney;
    eng::BigInteger startUnlockPaid;
    eng::BigInteger credited;
    eng::BigInteger paid;
    eng::BigInteger purchases;
    int64_t credits = 0;
};

}  // namespace autoplay
