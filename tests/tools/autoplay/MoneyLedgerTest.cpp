// Money explained: credits and payments told by the save owner, the unlock spots' records and the
// purchases' records must add up to the balance; a move to the next stage may reset it once and must
// credit the new stage's seed money, nothing else.
#include <gtest/gtest.h>

#include "autoplay/MoneyLedger.h"

namespace {

using autoplay::MoneyLedger;
using autoplay::StageSpending;
using eng::BigInteger;

StageSpending Spent(int unlocks, int purchases) {
    return {BigInteger(unlocks), BigInteger(purchases)};
}

// A credit or payment as the save owner makes it: the balance changes, then the amount is reported.
void Reward(MoneyLedger& ledger, BigInteger& balance, int amount) {
    balance += amount;
    ledger.OnBalance(balance);
    ledger.OnReward(BigInteger(amount));
}

TEST(MoneyLedger, SalesUnlockPaymentsAndPurchasesExplainTheBalance) {
    BigInteger balance(100);
    MoneyLedger ledger(balance, Spent(10, 0));  // 10 paid toward an opening before play began
    // An unlock spot takes 1, 7 and 22; two sales come in.
    for (int paid : {1, 7, 22}) Reward(ledger, balance, -paid);
    Reward(ledger, balance, 38);
    Reward(ledger, balance, 76);
    EXPECT_EQ(ledger.Check(BigInteger(184), Spent(40, 0)), std::nullopt);
    EXPECT_EQ(ledger.Credited(), BigInteger(114));
    EXPECT_EQ(ledger.Paid(), BigInteger(30));
    EXPECT_EQ(ledger.Credits(), 2);
    // A purchase whose record says what it cost explains a payment no spot took.
    Reward(ledger, balance, -50);
    EXPECT_EQ(ledger.Check(BigInteger(134), Spent(40, 50)), std::nullopt);
    EXPECT_EQ(ledger.Check(BigInteger(134), Spent(40, 40)),
              "payments of 80 but the unlock spots took 30 and purchases came to 40");
}

TEST(MoneyLedger, ABalanceChangedBehindTheOwnersBackOrAChargeNobodyTookIsNamed) {
    BigInteger balance(100);
    MoneyLedger ledger(balance, Spent(0, 0));
    Reward(ledger, balance, -30);
    EXPECT_EQ(ledger.Check(BigInteger(0), Spent(30, 0)),
              "the money is 0 but the start 100 + credits 0 - payments 30 make 70");
    EXPECT_EQ(ledger.Check(BigInteger(70), Spent(20, 0)),
              "payments of 30 but the unlock spots took 20 and purchases came to 0");
    EXPECT_EQ(ledger.Check(BigInteger(70), Spent(30, 0)), std::nullopt);
    // Outside a move a reset to 0 is as unexplained as any other change.
    ledger.OnBalance(BigInteger(0));
    EXPECT_EQ(ledger.Check(BigInteger(0), Spent(30, 0)),
              "the money is 0 but the start 100 + credits 0 - payments 30 make 70");
}

TEST(MoneyLedger, AMoveResetsTheBalanceOnceAndCreditsTheSeedMoney) {
    BigInteger balance(100);
    MoneyLedger ledger(balance, Spent(0, 0));
    Reward(ledger, balance, 900);
    Reward(ledger, balance, -300);  // an upgrade
    ASSERT_EQ(ledger.Check(balance, Spent(0, 300)), std::nullopt);

    ledger.BeginMove();
    Reward(ledger, balance, 20);  // a last sale, still on the old stage: it goes with its money
    balance = BigInteger(0);
    ledger.OnBalance(balance);
    EXPECT_EQ(ledger.Check(balance, {}), std::nullopt) << "the move's reset";
    Reward(ledger, balance, 500);
    EXPECT_EQ(ledger.EndMove(balance, BigInteger(500), Spent(0, 0)), std::nullopt);
    EXPECT_EQ(ledger.Forfeited(), BigInteger(720));

    // The new stage's records start over; its payments must be explained by them alone.
    Reward(ledger, balance, -40);
    EXPECT_EQ(ledger.Check(balance, Spent(40, 0)), std::nullopt);
    balance = BigInteger(0);
    ledger.OnBalance(balance);
    EXPECT_EQ(ledger.Check(balance, Spent(40, 0)),
              "the money is 0 but the start 100 + credits 1420 - payments 340 - what stage moves reset 720 "
              "make 460")
        << "one reset per move";
}

TEST(MoneyLedger, AMoveMustResetCreditTheSeedMoneyAndChargeNothing) {
    struct Case {
        const char* what;
        bool reset;
        int seedCredited;
        int paidDuring;
        const char* broken;
    };
    const Case cases[] = {
        {"no reset", false, 500, 0, "the stage move kept the old stage's money (600)"},
        {"too little seed money", true, 400, 0,
         "the stage move credited 400 but the new stage's seed money is 500"},
        {"a charge", true, 500, 10, "10 was paid during the stage move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BigInteger balance(600);
        MoneyLedger ledger(balance, Spent(0, 0));
        ledger.BeginMove();
        if (c.reset) {
            balance = BigInteger(0);
            ledger.OnBalance(balance);
        }
        Reward(ledger, balance, c.seedCredited);
        if (c.paidDuring) Reward(ledger, balance, -c.paidDuring);
        EXPECT_EQ(ledger.EndMove(balance, BigInteger(500), Spent(0, 0)), c.broken);
    }
}

TEST(MoneyLedger, WorksBeyondSixtyFourBits) {
    const BigInteger huge = BigInteger::Parse("123456789012345678901234567890").value();
    BigInteger balance = huge;
    MoneyLedger ledger(huge, Spent(0, 0));
    balance += huge;
    ledger.OnBalance(balance);
    ledger.OnReward(huge);
    EXPECT_EQ(ledger.Check(huge + huge, Spent(0, 0)), std::nullopt);
}

}  // namespace
