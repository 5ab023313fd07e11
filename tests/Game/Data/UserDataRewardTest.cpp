// Credits and payments through UserDataSystem::SetReward, the HUD mirrors, the named counters and the
// data modes.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "engine/core/Int32.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"

namespace {

using eng::BigInteger;
// The wrap cases below run between these two ends: one added to kMax gives kMin, and one taken
// from kMin gives kMax.
constexpr int32_t kMax = eng::Int32::kMax;
constexpr int32_t kMin = eng::Int32::kMin;

// Every field defaults to zero, so a case names just the balances that matter to it. The unnamed
// ones are still written and compared, which is how a case also shows that a reward left the other
// balances alone. Gacha coin is the one balance without a HUD field.
struct Balances {
    BigInteger money = 0;
    int32_t cash = 0;
    BigInteger energy = 0;
    int32_t gacha = 0;
    BigInteger hudMoney = 0;
    int32_t hudCash = 0;
    BigInteger hudEnergy = 0;
};

// Writes all seven values directly, without SetReward, so nothing from the previous case survives.
// Needs a loaded system, because CurMode() is null before Load. Cash and the HUD mirrors sit on
// the system itself, the other balances on the current mode's data.
void Put(UserDataSystem& data, const Balances& b) {
    data.CurMode()->SetMoney(b.money);
    data.Cash.SetValue(b.cash);
    data.CurMode()->SetEnergyMoney(b.energy);
    data.CurMode()->SetGachaCoin(b.gacha);
    data.HUDMoney.SetValue(b.hudMoney);
    data.HUDCash.SetValue(b.hudCash);
    data.HudEnergyMoney.SetValue(b.hudEnergy);
}

// Uses EXPECT rather than ASSERT, so one wrong balance does not hide the others in the report.
void ExpectBalances(UserDataSystem& data, const Balances& b) {
    EXPECT_EQ(data.CurMode()->GetMoney().Value(), b.money);
    EXPECT_EQ(data.Cash.Value(), b.cash);
    EXPECT_EQ(data.CurMode()->GetEnergyMoney().Value(), b.energy);
    EXPECT_EQ(data.CurMode()->GetGachaCoin().Value(), b.gacha);
    EXPECT_EQ(data.HUDMoney.Value(), b.hudMoney);
    EXPECT_EQ(data.HUDCash.Value(), b.hudCash);
    EXPECT_EQ(data.HudEnergyMoney.Value(), b.hudEnergy);
}

struct RewardCase {
    const char* name;
    Balances before;
    int32_t rewardType;
    int32_t currency;
    BigInteger amount;
    bool hud;
    Balances after;
    bool clampedLogged;
};

// Far beyond 64 bits, so a money sum that passed through any built-in integer would not come out
// right.
const BigInteger kHuge = BigInteger::Pow(10, 30);
// 2^40 has 32 zero low bits: plain truncation would give 0, so a result of kMax can come only from
// clamping. Both constants must stay above the table, since objects in one file are initialized in
// the order they are defined.
const BigInteger kTooBigFor32 = BigInteger::Pow(2, 40);

// After the starting balances come reward type, currency, amount and HUD flag. For cash the amount
// is clamped first and the sum wraps afterwards: -2^40 becomes kMin, and -1 + kMin = -2147483649
// wraps to kMax. Energy clamps the amount too but keeps the full sum, so kMax + 1 stays
// 2147483648. Money does neither.
const std::vector<RewardCase> kRewardCases = {
    {"money credit moves its mirror", {}, 1, 1, 250, true, {.money = 250, .hudMoney = 250}, false},
    {"payment beyond the balance goes negative",
     {.money = 100, .hudMoney = 100},
     1,
     1,
     -300,
     true,
     {.money = -200, .hudMoney = -200},
     false},
    {"big money without the HUD flag",
     {.money = 7, .hudMoney = 7},
     1,
     1,
     kHuge,
     false,
     {.money = kHuge + 7, .hudMoney = 7},
     false},
    {"cash credit", {}, 1, 2, 5, true, {.cash = 5, .hudCash = 5}, false},
    {"cash payment", {.cash = 3, .hudCash = 3}, 1, 2, -10, true, {.cash = -7, .hudCash = -7}, false},
    {"cash wraps as a 32-bit sum",
     {.cash = kMax, .hudCash = kMax},
     1,
     2,
     1,
     true,
     {.cash = kMin, .hudCash = kMin},
     false},
    {"cash amount beyond 32 bits is clamped", {}, 1, 2, kTooBigFor32, false, {.cash = kMax}, true},
    {"negative cash amount beyond 32 bits clamps low, then wraps",
     {.cash = -1},
     1,
     2,
     -kTooBigFor32,
     false,
     {.cash = kMax},
     true},
    {"energy money credit moves its mirror", {}, 1, 3, 7, true, {.energy = 7, .hudEnergy = 7}, false},
    {"energy money is not a 32-bit sum",
     {.energy = kMax},
     1,
     3,
     1,
     false,
     {.energy = BigInteger(kMax) + 1},
     false},
    {"energy amount beyond 32 bits is clamped",
     {},
     1,
     3,
     kTooBigFor32,
     true,
     {.energy = kMax, .hudEnergy = kMax},
     true},
    {"gacha coin has no mirror", {}, 1, 4, 3, true, {.gacha = 3}, false},
    {"gacha coin wraps", {.gacha = kMin}, 1, 4, -1, false, {.gacha = kMax}, false},
    {"reward type 2 changes nothing",
     {.money = 1, .cash = 1},
     2,
     1,
     50,
     true,
     {.money = 1, .cash = 1},
     false},
    {"currency 0 changes nothing", {}, 1, 0, 50, true, {}, false},
    {"currency 5 changes nothing", {}, 1, 5, 50, true, {}, false},
};

TEST(UserDataReward, SetRewardPerCurrency) {
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    for (const RewardCase& c : kRewardCases) {
        SCOPED_TRACE(c.name);
        Put(data, c.before);
        // One harness serves all cases, so the error line of an earlier clamped amount would
        // otherwise still be found in the cases after it.
        h.Log().Clear();
        data.SetReward(c.rewardType, c.currency, c.amount, c.hud);
        ExpectBalances(data, c.after);
        EXPECT_EQ(h.Log().Contains(eng::LogLevel::Error, "does not fit in 32 bits"), c.clampedLogged);
    }
    EXPECT_FALSE(eng::Files::Exists(data.GetSaveFilePath())) << "a reward requests no save";
}

TEST(UserDataReward, EveryMoneyCreditAndPaymentIsToldWithItsAmountAndNothingElse) {
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    std::vector<BigInteger> told;
    // The handler runs inside SetReward. The balance is put to 7 before each case, so at that
    // moment it must already read 7 plus the amount, for example -293 for the payment of 300.
    auto subscription = data.MoneyRewarded.Subscribe([&](const BigInteger& amount) {
        told.push_back(amount);
        EXPECT_EQ(data.CurMode()->GetMoney().Value(), BigInteger(7) + amount)
            << "told once the balance changed";
    });
    for (const RewardCase& c : kRewardCases) {
        SCOPED_TRACE(c.name);
        data.CurMode()->SetMoney(7);  // set directly: not a reward, not told
        // Drops the amounts of the previous case, so that the comparison below sees this call
        // alone.
        told.clear();
        data.SetReward(c.rewardType, c.currency, c.amount, c.hud);
        // True for three cases: 250, -300 and 10^30. The last has no HUD flag, so the notice does
        // not depend on it, and reward type 2 with currency 1 must stay silent.
        const bool money = c.rewardType == 1 && c.currency == 1;
        // Comparing the whole list also catches an amount told twice, or one told for another
        // currency.
        EXPECT_EQ(told, money ? std::vector<BigInteger>{c.amount} : std::vector<BigInteger>{});
    }
}

TEST(UserDataReward, BalancesNotifyOnceWhenCredited) {
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    std::vector<BigInteger> seen;
    // With true as the second argument the balance held at this moment, 0, is not delivered;
    // otherwise the list checked below would begin with 0.
    auto subscription =
        data.CurMode()->GetMoney().Subscribe([&](const BigInteger& v) { seen.push_back(v); }, true);
    data.SetReward(1, 1, 40, false);
    data.SetReward(1, 1, 0, false);  // no change, no notice
    data.SetReward(1, 1, -15, false);
    // The values seen are balances, not amounts: 0 + 40 = 40, then 40 - 15 = 25.
    EXPECT_EQ(seen, (std::vector<BigInteger>{40, 25}));
}

TEST(UserDataReward, SyncHUDCurrencyCopiesTheChosenBalances) {
    struct SyncCase {
        int32_t currency;
        Balances after;
    };
    // Four different values, so a mirror filled from the wrong balance cannot pass by chance. The
    // HUD fields stay 0.
    const Balances real{.money = 11, .cash = 22, .energy = 33, .gacha = 44};
    // -1 copies all three mirrored balances, and 1 to 3 copy one each. Gacha coin (4) has no
    // mirror and 0 names no currency, so both leave the mirrors at 0.
    const SyncCase cases[] = {
        {-1,
         {.money = 11,
          .cash = 22,
          .energy = 33,
          .gacha = 44,
          .hudMoney = 11,
          .hudCash = 22,
          .hudEnergy = 33}},
        {1, {.money = 11, .cash = 22, .energy = 33, .gacha = 44, .hudMoney = 11}},
        {2, {.money = 11, .cash = 22, .energy = 33, .gacha = 44, .hudCash = 22}},
        {3, {.money = 11, .cash = 22, .energy = 33, .gacha = 44, .hudEnergy = 33}},
        {4, real},
        {0, real},
    };
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.currency);
        // Also puts the mirrors back to 0. Without this the values copied by the -1 case would
        // still be there when a single currency is checked.
        Put(data, real);
        data.SyncHUDCurrency(c.currency);
        ExpectBalances(data, c.after);
    }
}

TEST(UserDataReward, NamedCountersAddByKeyText) {
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    // Reading a counter that was never added gives 0 and creates no entry: Navi_Start, added after
    // this read, still comes first in the list at the end.
    EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::Init), 0);
    data.AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
    data.AddRecordCount(Config::RecordCountKeys::Init, 1);
    data.AddRecordCount(Config::RecordCountKeys::Init, 1);
    // The number after the amount becomes part of the key, giving "StartStage_3", so each number
    // has a counter of its own.
    data.AddRecordCount(Config::RecordCountKeys::StartStage, kMax, 3);
    data.AddRecordCount(Config::RecordCountKeys::StartStage, 1, 3);  // 32-bit sum wraps
    EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::Init), 2);
    EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::StartStage, 3), kMin);
    EXPECT_EQ(data.GetRecordCount(Config::RecordCountKeys::StartStage, 4), 0);
    const std::vector<std::pair<std::string, int32_t>> inFirstAddedOrder{
        {"Navi_Start", 1}, {"Init", 2}, {"StartStage_3", kMin}};
    // Adding to an existing key changes its entry in place, so Init keeps its second position with
    // a count of 2.
    EXPECT_EQ(data.RecordCount, inFirstAddedOrder);
}

TEST(UserDataReward, DataModesSwitchTheCurrentSetButSaveTheMainOne) {
    testing_support::Harness h;
    UserDataSystem data;
    // Until Load there is no current set, so callers must not use CurMode() without a check this
    // early.
    EXPECT_EQ(data.CurMode(), nullptr);
    EXPECT_EQ(data.DataState(), DataState::None);
    data.SetReward(1, 1, 5, true);  // nothing to credit before the load
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Warning, "before the save was loaded"));
    data.Load();
    EXPECT_EQ(data.CurMode(), &data.MainData());
    EXPECT_EQ(data.DataState(), DataState::Main);

    data.SetReward(1, 1, 100, false);
    data.ChangeDataMode(DataState::Event);
    EXPECT_EQ(data.CurMode(), &data.EventData());
    // Goes to the event set, which is now current. The main set keeps its 100.
    data.SetReward(1, 1, 9, false);
    data.CurMode()->GetStageData().StageIdx = 7;
    EXPECT_EQ(data.EventData().GetMoney().Value(), 9);
    EXPECT_EQ(data.MainData().GetMoney().Value(), 100);

    data.ChangeDataMode(DataState::None);  // only the mode value changes
    EXPECT_EQ(data.DataState(), DataState::None);
    // The current set and the mode value can therefore differ: after a switch to None, rewards
    // would still go to the event set.
    EXPECT_EQ(data.CurMode(), &data.EventData());

    // Saved while the event set is still current, so the file shows which set is written: 100 and
    // stage 1 from the main set, not 9 and stage 7.
    data.Save(true);
    // A second system reads the file back, so the values checked below cannot come from the first
    // one's memory.
    UserDataSystem reread;
    reread.Load();
    EXPECT_EQ(reread.CurMode()->GetMoney().Value(), 100);
    EXPECT_EQ(reread.CurMode()->GetStageData().StageIdx, 1);
}

}  // namespace
