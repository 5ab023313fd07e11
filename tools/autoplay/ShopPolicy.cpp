/*
 * Picks one purchase in two passes over the offers: first the cheapest one that hires a worker,
 * and, when the money does not cover it on top of the unlock reserve, the cheapest offer that
 * leaves both sums untouched or is small beside them.
 */
#include "autoplay/ShopPolicy.h"

#include <algorithm>

namespace autoplay {

namespace {

// Cheaper, or as cheap and a one-time upgrade where the other is a food level.
bool Before(const ShopOffer& a, const ShopOffer* b) {
    return !b || a.price < b->price ||
           (a.price == b->price && a.kind == ShopOffer::Kind::Upgrade && b->kind == ShopOffer::Kind::Level);
}

}  // namespace

std::optional<ShopOffer> ChooseOffer(const std::vector<ShopOffer>& offers, const ShopPurse& purse) {
    if (!purse.earning) return std::nullopt;
    const bool fisherForSale =
        std::any_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.hiresFisher; });
    const bool holdCustomers = !purse.fisherHired && fisherForSale;
    const ShopOffer* worker = nullptr;
    for (const ShopOffer& offer : offers)
        if (offer.hiresWorker && Before(offer, worker)) worker = &offer;
    if (worker && worker->price + purse.reserve <= purse.money) return *worker;

    const eng::BigInteger saved = purse.reserve + (worker ? worker->price : eng::BigInteger(0));
    const ShopOffer* best = nullptr;
    for (const ShopOffer& offer : offers) {
        if (offer.bringsCustomers && holdCustomers) continue;
        const bool leavesSaved = offer.price + saved <= purse.money;
        // With 400 saved for, the right side is 400 * 25 = 10000, so a price of up to 100 passes
        // even if it eats into the savings. With nothing saved for, no price above zero passes
        // this way.
        const bool cheap = offer.price * 100 <= saved * kCheapBesidePercent && offer.price <= purse.money;
        if ((leavesSaved || cheap) && Before(offer, best)) best = &offer;
    }
    if (!best) return std::nullopt;
    return *best;
}

}  // namespace autoplay
