/*
 * Owns the main and event data sets and points curMode at the one in play, where the stage-related
 * currencies live; cash and the counters belong to the owner itself. A reward changes the real
 * amount and, on request, a separate HUD amount, which SyncHUDCurrency can set equal to the real
 * one again. A save is either written at once or scheduled, in which case Update measures the
 * quiet time and then writes. The latest object constructed registers itself as the global
 * instance.
 */
#include "Game/Data/UserDataSystem.h"

#include <algorithm>

#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/core/Int32.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// The static is initialised on the first call, so the order in which other static objects are
// constructed does not matter. Returning a reference lets the constructor and destructor assign to
// it.
UserDataSystem*& LiveOwner() {
    static UserDataSystem* owner = nullptr;
    return owner;
}

// Every caller passes amounts within int32 for the 32-bit currencies; one outside would otherwise
// overflow, so it is clamped and reported.
int32_t AmountAsInt32(const eng::BigInteger& amount, int32_t currencyIdx) {
    if (const std::optional<int32_t> fits = amount.ToInt32()) return *fits;
    // The sign picks the nearer bound: 3,000,000,000 becomes 2,147,483,647 and -3,000,000,000
    // becomes -2,147,483,648.
    const int32_t clamped = amount.Sign() < 0 ? eng::Int32::kMin : eng::Int32::kMax;
    eng::Log::Errorf("SetReward: amount {} for currency {} does not fit in 32 bits; clamped to {}",
                     amount.ToString(), currencyIdx, clamped);
    return clamped;
}

constexpr int32_t kCurrencyReward = static_cast<int32_t>(Config::RewardType::Currency);

}  // namespace

UserDataSystem::UserDataSystem()
    : mainData(std::make_unique<UserDataMain>()), eventData(std::make_unique<UserDataEvent>()) {
    LiveOwner() = this;
}

UserDataSystem::~UserDataSystem() {
    // If a newer owner has registered in the meantime, destroying this one must not clear that
    // registration.
    if (LiveOwner() == this) LiveOwner() = nullptr;
}

UserDataSystem* UserDataSystem::Instance() {
    return LiveOwner();
}

void UserDataSystem::ChangeDataMode(::DataState mode) {
    // An unchanged mode returns before curMode is looked at, so this call cannot fill in a curMode
    // that is still null when dataState already matches.
    if (mode == dataState) return;
    if (mode == ::DataState::Event) curMode = eventData.get();
    if (mode == ::DataState::Main) curMode = mainData.get();
    dataState = mode;
}

// Sets pointer and state without comparing first, so curMode is valid afterwards whatever
// dataState said before.
void UserDataSystem::MakeMainCurrent() {
    curMode = mainData.get();
    dataState = ::DataState::Main;
}

void UserDataSystem::Update() {
    // This return leaves the request pending: one made before loading starts its wait once loaded
    // is true.
    if (!loaded || !saving) return;
    // The test comes before this frame's time is added. With a wait of 1 and frames of 0.6, the
    // total reaches 0.6, then 1.2, and the third Update writes.
    if (deltaTime > saveWaitStandardTime) {
        // Cleared before the write, so a request arriving while SaveFile runs is not wiped out
        // afterwards.
        saving = false;
        SaveFile();  // the outcome reaches the player through SavingWorks
        return;
    }
    deltaTime += eng::Time::DeltaTime();
}

SaveResult UserDataSystem::Save(bool immediately) {
    if (immediately) return SaveFile();
    saving = true;
    // Each request restarts the wait, so a burst of them ends in one write after the last, and a
    // steady stream keeps putting it off.
    deltaTime = 0.f;
    return {SaveResult::Outcome::Scheduled, {}};
}

// Adds the signed amount to one currency, so a negative count takes away. Reward types other than
// currency are ignored, and an unknown currency index changes nothing.
void UserDataSystem::SetReward(int32_t rewardType, int32_t rewardIdx, const eng::BigInteger& rewardCnt,
                               bool hudRefresh) {
    if (rewardType != kCurrencyReward) return;
    // Before Load there is no current data set: only the owner's own cash can change.
    const bool modeCurrency = rewardIdx == static_cast<int32_t>(Config::CurrencyID::Money) ||
                              rewardIdx == static_cast<int32_t>(Config::CurrencyID::EnergyMoney) ||
                              rewardIdx == static_cast<int32_t>(Config::CurrencyID::GachaCoin);
    if (modeCurrency && !curMode) {
        eng::Log::Warningf("SetReward: currency {} changed before the save was loaded; ignored", rewardIdx);
        return;
    }
    switch (static_cast<Config::CurrencyID>(rewardIdx)) {
        case Config::CurrencyID::Money:
            curMode->GetMoney().SetValue(curMode->GetMoney().Value() + rewardCnt);
            // Sent after the balance is updated, and carries the amount added, not the new total.
            MoneyRewarded.OnNext(rewardCnt);
            break;
        case Config::CurrencyID::Cash:
            // Clamping bounds the amount but not the sum. WrapAdd makes 2,147,483,647 + 1 come out
            // as -2,147,483,648, where plain signed overflow would be undefined.
            Cash.SetValue(eng::Int32::WrapAdd(Cash.Value(), AmountAsInt32(rewardCnt, rewardIdx)));
            break;
        case Config::CurrencyID::EnergyMoney:
            // The total is a BigInteger and can grow past 32 bits, but each single amount is
            // clamped: 3,000,000,000 adds 2,147,483,647.
            curMode->GetEnergyMoney().SetValue(curMode->GetEnergyMoney().Value() +
                                               AmountAsInt32(rewardCnt, rewardIdx));
            break;
        case Config::CurrencyID::GachaCoin:
            curMode->GetGachaCoin().SetValue(
                eng::Int32::WrapAdd(curMode->GetGachaCoin().Value(), AmountAsInt32(rewardCnt, rewardIdx)));
            break;
        default:
            break;
    }
    if (hudRefresh) SetHUDUIReward(kCurrencyReward, rewardIdx, rewardCnt);
}

// Adds the amount to the displayed figure instead of copying the balance, so the HUD can be
// updated separately from SetReward. GachaCoin has no case here and changes nothing.
void UserDataSystem::SetHUDUIReward(int32_t rewardType, int32_t rewardIdx, const eng::BigInteger& rewardCnt) {
    if (rewardType != kCurrencyReward) return;
    switch (static_cast<Config::CurrencyID>(rewardIdx)) {
        case Config::CurrencyID::Money:
            HUDMoney.SetValue(HUDMoney.Value() + rewardCnt);
            break;
        case Config::CurrencyID::Cash:
            HUDCash.SetValue(eng::Int32::WrapAdd(HUDCash.Value(), AmountAsInt32(rewardCnt, rewardIdx)));
            break;
        case Config::CurrencyID::EnergyMoney:
            HudEnergyMoney.SetValue(HudEnergyMoney.Value() + AmountAsInt32(rewardCnt, rewardIdx));
            break;
        default:
            break;
    }
}

// A negative index syncs all three HUD figures, otherwise just the matching one. Values are
// copied, not added, which removes any difference built up. Without a current data set, cash can
// still be synced.
void UserDataSystem::SyncHUDCurrency(int32_t currencyIdx) {
    const bool all = currencyIdx < 0;
    if (curMode && (all || currencyIdx == static_cast<int32_t>(Config::CurrencyID::Money)))
        HUDMoney.SetValue(curMode->GetMoney().Value());
    if (curMode && (all || currencyIdx == static_cast<int32_t>(Config::CurrencyID::EnergyMoney)))
        HudEnergyMoney.SetValue(curMode->GetEnergyMoney().Value());
    if (all || currencyIdx == static_cast<int32_t>(Config::CurrencyID::Cash)) HUDCash.SetValue(Cash.Value());
}

void UserDataSystem::AddRecordCount(Config::RecordCountKeys key, int32_t amount,
                                    std::span<const std::string> args) {
    const std::string keyText = ProjectUtility::GetRecordCountText(key, args);
    // Counters are matched by their built text in a linear search. Appending just when none
    // matches keeps the texts distinct, as SavedState requires, and in order of first use.
    const auto it = std::find_if(RecordCount.begin(), RecordCount.end(),
                                 [&](const auto& counter) { return counter.first == keyText; });
    if (it == RecordCount.end())
        RecordCount.emplace_back(keyText, amount);
    else
        it->second = eng::Int32::WrapAdd(it->second, amount);
}

int32_t UserDataSystem::GetRecordCount(Config::RecordCountKeys key, std::span<const std::string> args) const {
    const std::string keyText = ProjectUtility::GetRecordCountText(key, args);
    const auto it = std::find_if(RecordCount.begin(), RecordCount.end(),
                                 [&](const auto& counter) { return counter.first == keyText; });
    // An unknown counter reads as 0 and is not added, so asking does not change what gets saved.
    return it == RecordCount.end() ? 0 : it->second;
}
