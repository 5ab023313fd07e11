// Customer routes and the facilities that unlock features.
#include <algorithm>
#include <map>
#include "validate-content/Checks.h"

namespace content {

namespace {

// The openorder by which a route can be offered: its facilities and their cooking groups are open.
std::optional<int32_t> OpenBy(const ContentIndex& x, const Quilmar::ConsumerMoveInfoData& route) {
    // All the facilities must be open together, so the answer is the highest openorder among them.
    // A rack at 2 whose cooking group opens at 4, with the counter at 1, gives 4.
    int32_t latest = 0;
    for (int32_t f : route.facilityidx()) {
        auto order = x.OpenOrder(route.stageidx(), f);
        // One facility outside the stage's plan is enough to make the whole route impossible to
        // offer.
        if (!order) return std::nullopt;
        latest = std::max(latest, *order);
        const auto* row = x.Facility(f);
        // A facility without a row, or with a cooking_group below 1, adds no condition beyond its
        // own openorder.
        if (row && row->cooking_group() >= 1) {
            auto cook = x.OpenOrder(route.stageidx(), row->cooking_group());
            if (!cook) return std::nullopt;
            latest = std::max(latest, *cook);
        }
    }
    return latest;
}

// The openorder by which stage `stage` can make food `food`: its fish room, or its cooking station and
// what that station needs. Nothing when the stage cannot make it.
std::optional<int32_t> MadeBy(const ContentIndex& x, int32_t stage, int32_t food, int depth = 0) {
    auto s = x.plan.find(stage);
    // The depth limit ends recipes that need each other in a circle, such as A made from B and B
    // from A. The first call has depth 0, so a chain is followed through depth 4 and counts as
    // impossible beyond that.
    if (s == x.plan.end() || depth > 4) return std::nullopt;
    // Takes the lowest openorder over all producers, while each producer needs the highest over
    // its own needs. A station at 5 with materials ready at 2 and 7 is ready at 7; a second
    // station ready at 6 makes the result 6.
    std::optional<int32_t> best;
    for (const auto& [facility, order] : s->second) {
        std::optional<int32_t> ready;
        if (IsFishRoom(facility)) {
            const auto* row = x.Facility(facility);
            if (row && row->value_1() == food) ready = order;
        } else if (IsCookingStation(facility)) {
            const auto* recipe = x.Cooking(facility);
            if (recipe && recipe->food_idx() == food) {
                ready = order;
                for (int32_t material : recipe->material_idxs()) {
                    // A dish that lists itself as a material is refused at once instead of
                    // recursing until the depth limit.
                    auto m = material == food ? std::nullopt : MadeBy(x, stage, material, depth + 1);
                    if (!m) {
                        ready.reset();
                        // One missing material rules the station out. Leaving the loop here also
                        // keeps the line below from reading ready after it was reset.
                        break;
                    }
                    ready = std::max(*ready, *m);
                }
            }
        }
        if (ready && (!best || *ready < *best)) best = ready;
    }
    return best;
}

// The openorder by which a route's goods can be on its racks.
std::optional<int32_t> StockedBy(const ContentIndex& x, const Quilmar::ConsumerMoveInfoData& route) {
    auto open = OpenBy(x, route);
    if (!open) return std::nullopt;
    int32_t latest = *open;
    for (int32_t f : route.facilityidx()) {
        // Only racks hold goods; the counter has already been counted by OpenBy.
        if (!IsDisplayRack(f)) continue;
        const auto* rack = x.Facility(f);
        // A rack without a row names no food, so it is treated like one whose food the stage
        // cannot make.
        auto made = rack ? MadeBy(x, route.stageidx(), rack->fish_idx()) : std::nullopt;
        if (!made) return std::nullopt;
        // The result starts at the route's opening and can only rise, so stocking never comes
        // before opening. A route open at 2 with goods made at 5 is stocked at 5.
        latest = std::max(latest, *made);
    }
    return latest;
}

}  // namespace

// The first pass checks each route and records, per stage, the earliest openorder at which a route
// is offered and at which one can be served. The second pass compares these with the arrival of
// the first customers and with the starting money.
void CheckRoutes(const ContentIndex& x, Reporter& r) {
    if (!x.consumerMoveInfo) return;
    const auto& rows = x.consumerMoveInfo->DataList();
    std::map<int32_t, int32_t> firstOfferedAt;  // stage -> earliest openorder at which some route is offered
    std::map<int32_t, int32_t> firstSaleAt;  // stage -> earliest openorder at which some route can be served
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& route = rows[i];
        const auto& steps = route.facilityidx();
        if (steps.empty()) {
            r.Row(*x.consumerMoveInfo, i, "facilityidx is empty");
            continue;
        }
        if (route.count().size() != steps.size())
            r.Row(*x.consumerMoveInfo, i,
                  fmt::format("{} facilities but {} counts: the two lists pair up by position", steps.size(),
                              route.count().size()));
        if (!x.plan.contains(route.stageidx()))
            r.Row(*x.consumerMoveInfo, i,
                  fmt::format("stage {} has no facilities in StageFacilityInfo", route.stageidx()));
        if (!IsCounter(steps.back()))
            r.Row(*x.consumerMoveInfo, i,
                  fmt::format("the last facility is {}, not the checkout counter 1000", steps.back()));
        // Cleared only by a step that is no rack or is outside the stage. A wrong count is
        // reported but leaves the route in the timing checks, as it does not change when things
        // open.
        bool complete = true;
        for (size_t k = 0; k < steps.size(); ++k) {
            int32_t f = steps[k];
            if (IsCounter(f)) {
                // k counts from 0. For the steps 3, 1000, 5 the message says step 1 of 3, and the
                // test above has already reported that the route does not end at the counter.
                if (k + 1 != steps.size())
                    r.Row(*x.consumerMoveInfo, i,
                          fmt::format("the counter 1000 is step {} of {}; it must be the last", k,
                                      steps.size()));
                continue;
            }
            if (!IsDisplayRack(f)) {
                r.Row(*x.consumerMoveInfo, i,
                      fmt::format(
                          "step {} is facility {}: customers only take goods from display racks (1..28)", k,
                          f));
                complete = false;
                continue;
            }
            if (!x.InPlan(route.stageidx(), f)) {
                r.Row(*x.consumerMoveInfo, i,
                      fmt::format("display rack {} is not a facility of stage {}", f, route.stageidx()));
                complete = false;
            }
            // The size test comes first because the count list may be shorter than the steps,
            // which was reported above.
            if (k < route.count().size() && route.count()[k] < 1)
                r.Row(*x.consumerMoveInfo, i,
                      fmt::format("count {} at display rack {} takes nothing", route.count()[k], f));
        }
        if (!complete) continue;
        // Keeps the smallest value per stage. A route without a value adds no entry, and the
        // second pass reads a stage with no entry as having no such route.
        auto earliest = [&](std::map<int32_t, int32_t>& by, std::optional<int32_t> at) {
            if (!at) return;
            auto [it, added] = by.emplace(route.stageidx(), *at);
            if (!added) it->second = std::min(it->second, *at);
        };
        earliest(firstOfferedAt, OpenBy(x, route));
        earliest(firstSaleAt, StockedBy(x, route));
    }
    // The first customers arrive when consumerfirst_idx opens; some route must be open by then.
    if (!x.stageInfo) return;
    const auto& stages = x.stageInfo->DataList();
    for (size_t i = 0; i < stages.size(); ++i) {
        const auto& stage = stages[i];
        auto first = x.OpenOrder(stage.stageidx(), stage.consumerfirst_idx());
        if (!first) {
            r.Row(*x.stageInfo, i,
                  fmt::format("consumerfirst_idx {} is not a facility of the stage: customers never come",
                              stage.consumerfirst_idx()));
            continue;
        }
        auto offered = firstOfferedAt.find(stage.stageidx());
        // A route that opens at the same openorder as the first customers is early enough; only a
        // later one is reported.
        if (offered == firstOfferedAt.end())
            r.File(*x.consumerMoveInfo,
                   fmt::format("stage {} offers no customer route at all", stage.stageidx()));
        else if (offered->second > *first)
            r.File(
                *x.consumerMoveInfo,
                fmt::format(
                    "stage {} offers no route when its first customers come (consumerfirst_idx {}, openorder "
                    "{}); the first route opens at openorder {}",
                    stage.stageidx(), stage.consumerfirst_idx(), *first, offered->second));
        // Money comes only from sales: the stage's starting money must open everything its first sale needs.
        // A first run of stage 1 starts with 100; every later stage with its seed money.
        auto sale = firstSaleAt.find(stage.stageidx());
        if (sale == firstSaleAt.end()) {
            // A stage without any offered route was reported just above, so this message is kept
            // for stages whose routes can open but cannot be stocked.
            if (offered != firstOfferedAt.end())
                r.File(*x.consumerMoveInfo,
                       fmt::format("stage {} makes the goods of none of its routes", stage.stageidx()));
            continue;
        }
        if (!x.stageFacilityInfo) continue;
        // Summed in 64 bits so that many large costs cannot overflow before the comparison.
        int64_t cost = 0;
        // Facilities open in sequence, so everything up to the sale's openorder is paid for,
        // including facilities the route does not use. For stage 1 with a sale at 3, costs of 0,
        // 20, 30 and 40 total 90 and pass, while 0, 20, 30 and 60 total 110 and are reported
        // against 100.
        for (const auto& row : x.stageFacilityInfo->DataList())
            if (row.stageidx() == stage.stageidx() && row.openorder() <= sale->second)
                cost += row.open_cost();
        int64_t money = stage.stageidx() == 1 ? 100 : stage.seedmoney_value();
        if (cost > money)
            r.File(
                *x.stageFacilityInfo,
                fmt::format(
                    "stage {}'s first sale needs openorders 0..{} opened for {} money, but the stage starts "
                    "with {}",
                    stage.stageidx(), sale->second, cost, money));
    }
}

void CheckUnlocks(const ContentIndex& x, Reporter& r) {
    if (!x.contentsOpenCheck) return;
    const auto& rows = x.contentsOpenCheck->DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.idx() < 1 || row.idx() > 4)
            r.Row(*x.contentsOpenCheck, i,
                  "idx is not a feature (BoostBuff 1, AdVehicle 2, NextStageBtn 3, Interstitial 4)");
        // The stage and the facility are looked up as a pair, so a facility that exists only in
        // another stage's plan is reported too.
        if (!x.InPlan(row.stage_idx(), row.open_facilityidx()))
            r.Row(*x.contentsOpenCheck, i,
                  fmt::format(
                      "open_facilityidx {} is not a facility of stage {}: the feature stays locked there",
                      row.open_facilityidx(), row.stage_idx()));
    }
}

}  // namespace content
