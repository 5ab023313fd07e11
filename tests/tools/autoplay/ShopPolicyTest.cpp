// What the scripted player buys: the cheapest offer that leaves what the next unlock spot and the
// cheapest worker need (or costs little beside them), a worker as soon as it fits, and no more customers
// while a fishing worker is for sale and not hired.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/ShopPolicy.h"

namespace {

using autoplay::ChooseOffer;
using autoplay::ShopOffer;
using autoplay::ShopPurse;
using Kind = ShopOffer::Kind;

// The three values fill kind, index and price; the flags keep their defaults, so a level neither
// hires nor brings customers.
ShopOffer Level(int32_t food, int price) {
    return {Kind::Level, food, eng::BigInteger(price)};
}
ShopOffer Upgrade(int32_t idx, int price) {
    return {Kind::Upgrade, idx, eng::BigInteger(price)};
}
ShopOffer Customers(int32_t idx, int price) {
    ShopOffer o = Upgrade(idx, price);
    o.bringsCustomers = true;
    return o;
}
// A fishing worker carries both flags: it is saved for like any worker, and while it is for sale
// it also holds back the offers that bring customers.
ShopOffer Fisher(int32_t idx, int price) {
    ShopOffer o = Upgrade(idx, price);
    o.hiresFisher = o.hiresWorker = true;
    return o;
}
// Only the worker flag is set, so this offer is saved for but does not hold back customers.
ShopOffer Transport(int32_t idx, int price) {
    ShopOffer o = Upgrade(idx, price);
    o.hiresWorker = true;
    return o;
}

// Each row gives the offers, the purse and the expected pick, where nullopt means that nothing is
// bought.
TEST(ShopPolicy, PicksTheCheapestOfferThatFits) {
    struct Case {
        const char* what;
        std::vector<ShopOffer> offers;
        // In order: the money, what the next unlock spot needs, whether a fishing worker is hired,
        // and whether the stage sells yet. Rows that stop early leave the rest at the defaults.
        ShopPurse purse;
        std::optional<ShopOffer> pick;
    };
    const eng::BigInteger none(0);
    // Limits are tested from both sides. With 80 kept for the spot, a price of 30 fails at 100 (70
    // left) and passes at 110 (80 left). A quarter of the need may go regardless: 25 of 100 but
    // not 26, and 50 of a worker's 200 but not 60. In the fishing worker row the customers' 40 is
    // under that 50, so only the customer rule can refuse it. In the row of equal prices the level
    // is listed first, so list order does not decide.
    const Case cases[] = {
        {"nothing for sale", {}, {eng::BigInteger(1000), none}, std::nullopt},
        {"the cheapest of both tabs",
         {Level(1, 30), Upgrade(2, 20), Level(2, 25)},
         {eng::BigInteger(100), none},
         Upgrade(2, 20)},
        {"an upgrade before a level of the same price",
         {Level(1, 20), Upgrade(2, 20)},
         {eng::BigInteger(100), none},
         Upgrade(2, 20)},
        {"nothing the money covers",
         {Level(1, 30), Upgrade(2, 40)},
         {eng::BigInteger(29), none},
         std::nullopt},
        {"the unlock spot's money stays",
         {Level(1, 30)},
         {eng::BigInteger(100), eng::BigInteger(80)},
         std::nullopt},
        {"what leaves the spot's money",
         {Level(1, 30)},
         {eng::BigInteger(110), eng::BigInteger(80)},
         Level(1, 30)},
        {"a quarter of the spot's money may go",
         {Level(1, 25), Level(2, 26)},
         {eng::BigInteger(30), eng::BigInteger(100)},
         Level(1, 25)},
        {"but only what the money covers",
         {Level(1, 25)},
         {eng::BigInteger(20), eng::BigInteger(100)},
         std::nullopt},
        {"a worker as soon as it fits",
         {Level(1, 10), Transport(3, 200)},
         {eng::BigInteger(200), none},
         Transport(3, 200)},
        {"the cheapest worker is saved for",
         {Level(1, 60), Transport(3, 200)},
         {eng::BigInteger(190), none},
         std::nullopt},
        {"little beside the worker may go",
         {Level(1, 50), Transport(3, 200)},
         {eng::BigInteger(190), none},
         Level(1, 50)},
        {"nothing before the stage sells, not even a worker that leaves the spot's money",
         {Level(1, 10), Transport(3, 200)},
         {eng::BigInteger(1000), eng::BigInteger(100), false, false},
         std::nullopt},
        {"the unlock spot before the worker",
         {Transport(3, 200)},
         {eng::BigInteger(250), eng::BigInteger(100)},
         std::nullopt},
        {"no more customers while a fishing worker is for sale",
         {Customers(1, 40), Fisher(3, 200)},
         {eng::BigInteger(100), none},
         std::nullopt},
        {"more customers once it is hired",
         {Customers(1, 40)},
         {eng::BigInteger(100), none, true},
         Customers(1, 40)},
        {"more customers when the stage sells no fishing worker",
         {Customers(1, 40), Level(1, 50)},
         {eng::BigInteger(100), none},
         Customers(1, 40)},
    };
    for (const Case& c : cases) {
        // The row's text is added to a failure message, since the rows share one expectation line.
        SCOPED_TRACE(c.what);
        // The optionals are compared whole, so a purchase where none is due fails just as a wrong
        // offer does. EXPECT lets the remaining rows run.
        EXPECT_EQ(ChooseOffer(c.offers, c.purse), c.pick);
    }
}

}  // namespace
