// Stage unlock plans, the facility and recipe rows they need and the foods that flow between them.
#include <map>
#include <set>
#include "validate-content/Checks.h"

namespace content {

namespace {

// Only words messages: the tests run in order and the first match names the kind. An index that no
// test accepts falls through to "facility", so a message can still be built for a bad value.
const char* KindOf(int32_t f) {
    if (IsDisplayRack(f)) return "display rack";
    if (IsFishRoom(f)) return "fish room";
    if (IsCounter(f)) return "checkout counter";
    if (IsCookingStation(f)) return "cooking station";
    return "facility";
}

// The stages whose plans hold facility `f` (a facility kind may serve more than one stage).
std::vector<int32_t> StagesOf(const ContentIndex& x, int32_t f) {
    std::vector<int32_t> out;
    // The plan maps each stage to its facilities. A facility that no plan holds gives an empty
    // list, and the callers that loop over the stages then report nothing for it.
    for (const auto& [stage, facilities] : x.plan)
        if (facilities.contains(f)) out.push_back(stage);
    return out;
}

// `target` must be a facility of every stage that holds `owner`, of the kind `want` tests for.
template <class Table, class Want>
void RequireInSameStages(const ContentIndex& x, const Table& table, size_t i, int32_t owner, int32_t target,
                         const char* column, const char* kind, Want want, Reporter& r) {
    // The kind is tested first and a wrong one ends the check, so one bad value gives one message
    // instead of another for each stage. A target of the right kind gives one message per stage
    // that lacks it: with the owner in stages 1 and 2 and the target only in 1, stage 2 is
    // reported.
    if (!want(target)) {
        r.Row(table, i, fmt::format("{} {} is not a {}", column, target, kind));
        return;
    }
    for (int32_t stage : StagesOf(x, owner))
        if (!x.InPlan(stage, target))
            r.Row(table, i, fmt::format("{} {} is not a facility of stage {}", column, target, stage));
}

}  // namespace

// Works in two passes. The first checks each row by itself and notes which row first claimed each
// facility and each openorder of a stage; the second walks the openorders of each stage, which
// needs all rows collected because the table need not be sorted.
void CheckStagePlans(const ContentIndex& x, Reporter& r) {
    if (!x.stageFacilityInfo) return;
    const auto& rows = x.stageFacilityInfo->DataList();
    // stage -> openorder -> first row; stage -> facility -> first row
    std::map<int32_t, std::map<int32_t, size_t>> orders;
    std::map<int32_t, std::map<int32_t, size_t>> facilities;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!IsFacilityIndex(row.facilityidx()))
            r.Row(*x.stageFacilityInfo, i,
                  fmt::format("facilityidx {} is not a facility index", row.facilityidx()));
        if (row.open_cost() < 0)
            r.Row(*x.stageFacilityInfo, i, fmt::format("open_cost {} is negative", row.open_cost()));
        // emplace leaves an existing entry alone and returns it, so f->second is the first row
        // with this facility. A third duplicate therefore also points at the first row, not at the
        // second.
        auto [f, newFacility] = facilities[row.stageidx()].emplace(row.facilityidx(), i);
        if (!newFacility)
            r.Row(*x.stageFacilityInfo, i,
                  fmt::format("facility {} is already in stage {}'s plan at row {}; this row is never read",
                              row.facilityidx(), row.stageidx(), f->second));
        // The row takes its openorder even if its facility was a duplicate or no facility index.
        // Such a row is reported for its own fault and does not show up again as a gap in the
        // chain.
        auto [o, newOrder] = orders[row.stageidx()].emplace(row.openorder(), i);
        if (!newOrder)
            r.Row(*x.stageFacilityInfo, i,
                  fmt::format(
                      "openorder {} is already taken by row {}; only one of them can show its unlock spot",
                      row.openorder(), o->second));
    }
    // A new stage starts its unlock chain at order 0 and raises it by 1 per opening: a gap stops the chain.
    for (const auto& [stage, byOrder] : orders) {
        // The map yields the orders in ascending order and without repeats, so comparing with a
        // counter is enough. Orders 0, 1, 3 raise expected to 2; 3 differs from it and the message
        // says that 3 follows 1.
        int32_t expected = 0;
        for (const auto& [order, row] : byOrder) {
            if (order != expected) {
                if (expected == 0)
                    r.Row(
                        *x.stageFacilityInfo, row,
                        fmt::format(
                            "stage {} has no openorder 0, where its unlock chain starts: no unlock spot ever "
                            "shows",
                            stage));
                else
                    r.Row(*x.stageFacilityInfo, row,
                          fmt::format("openorder {} follows {} in stage {}: the unlock chain stops before it",
                                      order, expected - 1, stage));
                // Only the first gap of a stage is reported. Past it the counter no longer
                // matches, so every later order would be reported for the same cause.
                break;
            }
            ++expected;
        }
        if (!x.InPlan(stage, 1000))
            r.File(*x.stageFacilityInfo,
                   fmt::format("stage {} has no checkout counter (1000): nobody can pay", stage));
    }
}

// Checks both directions: first that the plans' facilities have the rows they need, then that each
// FacilityInfo row refers to things that exist and agree with it. The second part runs even when
// the plan table is absent.
void CheckFacilityRows(const ContentIndex& x, Reporter& r) {
    if (!x.facilityInfo) return;
    // Every facility of a plan needs its row (and a cooking station its recipe) before it can be set up.
    if (x.stageFacilityInfo) {
        const auto& rows = x.stageFacilityInfo->DataList();
        for (size_t i = 0; i < rows.size(); ++i) {
            int32_t f = rows[i].facilityidx();
            // CheckStagePlans reports an index that is no facility, so it is passed over here
            // rather than listed a second time as a missing row.
            if (!IsFacilityIndex(f)) continue;
            if (!x.Facility(f))
                r.Row(*x.stageFacilityInfo, i, fmt::format("{} {} has no FacilityInfo row", KindOf(f), f));
            // The recipe is asked for only when the CookingInfo table is there; without that test,
            // an absent table would be reported once for every planned station.
            if (IsCookingStation(f) && x.cookingInfo && !x.Cooking(f))
                r.Row(*x.stageFacilityInfo, i, fmt::format("cooking station {} has no CookingInfo row", f));
        }
    }
    const auto& rows = x.facilityInfo->DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        int32_t f = row.facilityidx();
        if (!IsFacilityIndex(f)) {
            r.Row(*x.facilityInfo, i, "facilityidx is not a facility index");
            // The remaining checks depend on the kind of the facility, which a bad index does not
            // have.
            continue;
        }
        // The checkout counter is exempt from the capacity rule; for the other kinds 1 is the
        // smallest value that passes.
        if (!IsCounter(f) && row.start_capacity() < 1)
            r.Row(*x.facilityInfo, i, fmt::format("start_capacity {} holds nothing", row.start_capacity()));
        if (IsFishRoom(f)) {
            if (!x.Fish(row.value_1()))
                r.Row(*x.facilityInfo, i,
                      fmt::format("value_1 {} (the fish caught here) has no FishInfo row", row.value_1()));
            // The two columns must agree because different checks read them: MadeBy finds a room's
            // fish through value_1, while CheckFoods compares a producer's fish_idx with the food.
            if (row.fish_idx() != row.value_1())
                r.Row(*x.facilityInfo, i,
                      fmt::format("fish_idx {} differs from value_1 {}, the fish caught here", row.fish_idx(),
                                  row.value_1()));
            RequireInSameStages(x, *x.facilityInfo, i, f, row.rack_group(), "rack_group", "display rack",
                                IsDisplayRack, r);
            // RequireInSameStages tests the rack's kind and stage but not what it displays, so the
            // row is looked up here. A rack without a row is skipped; if it is in a plan, the
            // first part of this function has reported it.
            const auto* rack = x.Facility(row.rack_group());
            if (rack && rack->fish_idx() != row.value_1())
                r.Row(*x.facilityInfo, i,
                      fmt::format("rack_group {} displays food {}, not the fish {} caught here",
                                  row.rack_group(), rack->fish_idx(), row.value_1()));
        } else if (IsCookingStation(f)) {
            // A station without a recipe skips both comparisons with the dish, but its rack is
            // still checked for kind and stage. The station's fish_idx, the recipe's food_idx and
            // the rack's fish_idx must all name the same food.
            const auto* cooking = x.Cooking(f);
            if (cooking && row.fish_idx() != cooking->food_idx())
                r.Row(*x.facilityInfo, i,
                      fmt::format("fish_idx {} differs from the dish {} that CookingInfo cooks",
                                  row.fish_idx(), cooking->food_idx()));
            RequireInSameStages(x, *x.facilityInfo, i, f, row.rack_group(), "rack_group", "display rack",
                                IsDisplayRack, r);
            const auto* rack = x.Facility(row.rack_group());
            if (rack && cooking && rack->fish_idx() != cooking->food_idx())
                r.Row(*x.facilityInfo, i,
                      fmt::format("rack_group {} displays food {}, not the dish {} cooked here",
                                  row.rack_group(), rack->fish_idx(), cooking->food_idx()));
        } else if (IsDisplayRack(f)) {
            if (!x.Fish(row.fish_idx()))
                r.Row(*x.facilityInfo, i,
                      fmt::format("fish_idx {} (the food displayed) has no FishInfo row", row.fish_idx()));
        }
        // 0 means that the row names no cooking group. This test stands outside the branches
        // above, so it covers every kind of facility. OpenBy later makes a route wait for the
        // station named here.
        if (row.cooking_group() != 0)
            RequireInSameStages(x, *x.facilityInfo, i, f, row.cooking_group(), "cooking_group",
                                "cooking station", IsCookingStation, r);
    }
}

void CheckRecipes(const ContentIndex& x, Reporter& r) {
    if (!x.cookingInfo) return;
    const auto& rows = x.cookingInfo->DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        int32_t station = row.cookingidx();
        if (!IsCookingStation(station))
            r.Row(*x.cookingInfo, i, "cookingidx is not a cooking station (1001..1017)");
        if (!x.Fish(row.food_idx()))
            r.Row(*x.cookingInfo, i, fmt::format("food_idx {} has no FishInfo row", row.food_idx()));
        if (row.material_idxs().empty())
            r.Row(*x.cookingInfo, i, "material_idxs is empty: the station never cooks");
        if (row.material_max_count() < 1)
            r.Row(*x.cookingInfo, i,
                  fmt::format("material_max_count {} holds no ingredient", row.material_max_count()));
        // A positive count or exactly -1 passes. 0 and anything below -1 are refused, so 5 and -1
        // are accepted while 0 and -2 are reported.
        if (row.break_count() == 0 || row.break_count() < -1)
            r.Row(*x.cookingInfo, i,
                  fmt::format("break_count {} never finishes a dish (use -1 for never breaking)",
                              row.break_count()));
        // Hundredths of a second; the station never cooks faster than its shortest step anyway, but a
        // time of 0 or below is a broken row, not a wish for instant dishes.
        if (row.cooking_cooltime() < 1)
            r.Row(*x.cookingInfo, i,
                  fmt::format("cooking_cooltime {} is no cooking time (hundredths of a second, at least 1)",
                              row.cooking_cooltime()));
        // Holds the materials of this row only; insert returns false for one already met, which
        // means two slots ask for the same food.
        std::set<int32_t> seen;
        for (int32_t material : row.material_idxs()) {
            if (!seen.insert(material).second)
                r.Row(*x.cookingInfo, i, fmt::format("material {} has two slots", material));
            const auto* fish = x.Fish(material);
            if (!fish) {
                r.Row(*x.cookingInfo, i, fmt::format("material {} has no FishInfo row", material));
                // Without its FishInfo row the material is already a reported fault, so the stages
                // are not searched for a producer as well.
                continue;
            }
            // A station may serve several stages, and each of them must supply the material
            // itself. With the station in stages 1 and 2 and the fish caught only in 1, the
            // message names stage 2.
            for (int32_t stage : StagesOf(x, station)) {
                std::set<int32_t> produced = x.Produced(stage);
                // The first test refuses a dish as its own ingredient even if the stage's produced
                // set contains it, since the station would have to wait for its own output.
                if (material == row.food_idx() || !produced.contains(material))
                    r.Row(*x.cookingInfo, i,
                          fmt::format("material {} is caught or cooked by no other facility of stage {}",
                                      material, stage));
            }
        }
    }
}

void CheckFoods(const ContentIndex& x, Reporter& r) {
    if (!x.fishInfo) return;
    // Every food a stage makes or sells needs its FishInfo row.
    for (const auto& [stage, facilities] : x.plan) {
        std::set<int32_t> foods = x.Produced(stage);
        // Merging into the set makes a food that the stage both produces and sells appear once, so
        // it gives one message per stage.
        foods.merge(x.Sold(stage));
        for (int32_t food : foods)
            if (!x.Fish(food))
                r.File(*x.fishInfo, fmt::format("food {} of stage {} has no row", food, stage));
    }
    const auto& rows = x.fishInfo->DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!IsFoodIndex(row.idx())) r.Row(*x.fishInfo, i, "idx is not a food index (1..28)");
        // 0 means that the food has no bucket to be fetched from.
        if (row.fish_rack_idx() != 0) {
            // Transport workers fetch this ingredient from the bucket of fish_rack_idx.
            const auto* room = x.Facility(row.fish_rack_idx());
            // The order of the tests matters: the row pointer is checked for null before value_1
            // is read from it.
            if (!IsFishRoom(row.fish_rack_idx()) || !room || room->value_1() != row.idx())
                r.Row(*x.fishInfo, i,
                      fmt::format("fish_rack_idx {} is not a fish room that catches food {}",
                                  row.fish_rack_idx(), row.idx()));
        }
        // Unlike fish_rack_idx, this column has no value that means none: each food must name its
        // producer. The tests form one chain, so a row gets only the first message that applies,
        // and the last test can rely on producer not being null.
        const auto* producer = x.Facility(row.fish_facility_idx());
        if (!producer)
            r.Row(*x.fishInfo, i,
                  fmt::format("fish_facility_idx {} has no FacilityInfo row", row.fish_facility_idx()));
        else if (!IsFishRoom(row.fish_facility_idx()) && !IsCookingStation(row.fish_facility_idx()))
            r.Row(*x.fishInfo, i,
                  fmt::format("fish_facility_idx {} is a {}, not the fish room or station that makes food {}",
                              row.fish_facility_idx(), KindOf(row.fish_facility_idx()), row.idx()));
        else if (producer->fish_idx() != row.idx())
            r.Row(*x.fishInfo, i,
                  fmt::format("fish_facility_idx {} makes food {}, not {}", row.fish_facility_idx(),
                              producer->fish_idx(), row.idx()));
    }
}

}  // namespace content
