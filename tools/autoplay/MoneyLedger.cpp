#include "autoplay/MoneyLedger.h"

#include <fmt/format.h>

namespace autoplay {

MoneyLedger::MoneyLedger(eng::BigInteger money, eng::BigInteger unlockPaid)
    : startMoney(std::move(money)), startUnlockPaid(std::move(unlockPaid)) {}

void MoneyLedger::OnReward(const eng::BigInteger& amount) {
    if (amount > 0) {
        credited += amount;
        ++credits;
    } else {
        paid -= amount;
    }
}

std::optional<std::string> MoneyLedger::Check(const eng::BigInteger& money,
                                              const eng::BigInteger& unlockPaid) const {
    const eng::BigInteger explained = startMoney + credited - paid;
    if (money != explained)
        return fmt::format("the money is {} but the start {} + credits {} - payments {} make {}", money,
                           startMoney, credited, paid, explained);
    const eng::BigInteger unlocks = unlockPaid - startUnlockPaid;
    if (paid != unlocks + purchases)
        return fmt::format("payments of {} but the unlock spots took {} and purchases came to {}", paid,
                           unlocks, purchases);
    return std::nullopt;
}

}  // namespace autoplay
