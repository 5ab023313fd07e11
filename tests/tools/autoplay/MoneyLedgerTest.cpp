// Money explained: credits and payments told by the save owner, and the unlock spots' records, must add
// up to the balance.
#include <gtest/gtest.h>

#include "autoplay/MoneyLedger.h"

namespace {

using autoplay::MoneyLedger;
using eng::BigInteger;

TEST(MoneyLedger, SalesAndUnlockPaymentsExplainTheBalance) {
    MoneyLedger ledger(BigInteger(100), BigInteger(10));  // 10 paid toward an opening before play began
    // An unlock spot takes 1, 7 and 22; two sales come in.
    for (int paid : {1, 7, 22}) ledger.OnReward(BigInteger(-paid));
    ledger.OnReward(BigInteger(38));
    ledger.OnReward(BigInteger(76));
    EXPECT_EQ(ledger.Check(BigInteger(184), BigInteger(40)), std::nullopt);
    EXPECT_EQ(ledger.Credited(), BigInteger(114));
    EXPECT_EQ(ledger.Paid(), BigInteger(30));
    EXPECT_EQ(ledger.Credits(), 2);
    // A purchase the player reports explains a payment no spot took.
    ledger.OnReward(BigInteger(-50));
    ledger.OnPurchase(BigInteger(50));
    EXPECT_EQ(ledger.Check(BigInteger(134), BigInteger(40)), std::nullopt);
}

TEST(MoneyLedger, ABalanceChangedBehindTheOwnersBackOrAChargeNobodyTookIsNamed) {
    MoneyLedger ledger(BigInteger(100), BigInteger(0));
    ledger.OnReward(BigInteger(-30));
    EXPECT_EQ(ledger.Check(BigInteger(0), BigInteger(30)),
              "the money is 0 but the start 100 + credits 0 - payments 30 make 70");
    EXPECT_EQ(ledger.Check(BigInteger(70), BigInteger(20)),
              "payments of 30 but the unlock spots took 20 and purchases came to 0");
    EXPECT_EQ(ledger.Check(BigInteger(70), BigInteger(30)), std::nullopt);
}

TEST(MoneyLedger, WorksBeyondSixtyFourBits) {
    const BigInteger huge = BigInteger::Parse("123456789012345678901234567890").value();
    MoneyLedger ledger(huge, BigInteger(0));
    ledger.OnReward(huge);
    EXPECT_EQ(ledger.Check(huge + huge, BigInteger(0)), std::nullopt);
}

}  // namespace
