#include "autoplay/InvariantChecks.h"

#include "Game/Data/UserDataSystem.h"

namespace autoplay {

InvariantChecks::InvariantChecks(UserDataSystem& data, double waitLimitSeconds, const StageReading& start)
    : waits(waitLimitSeconds), money(start.world.money, start.unlockPaid) {
    rewards = data.MoneyRewarded.Subscribe([this](const eng::BigInteger& amount) { money.OnReward(amount); });
}

std::optional<BrokenRule> InvariantChecks::Check(const StageReading& reading, double now) {
    if (std::optional<std::string> broken = items.Check(reading.items, IsAlive))
        return BrokenRule{"item accounting", *broken};
    if (std::optional<std::string> broken = waits.Observe(now, reading.customers))
        return BrokenRule{"customer wait", *broken};
    if (std::optional<std::string> broken = money.Check(reading.world.money, reading.unlockPaid))
        return BrokenRule{"money", *broken};
    return std::nullopt;
}

}  // namespace autoplay
