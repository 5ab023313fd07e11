// Money: the per-food level curves, the one-time upgrades, the Define constants and the stage rows.
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "engine/assets/Assets.h"
#include "engine/assets/JsonInteger.h"
#include "engine/core/BigInteger.h"
#include "validate-content/Checks.h"

namespace content {

namespace {

// Both limits are 64-bit so that they compare directly with the widened products below.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int kWorkerPool = 10;  // workers of each kind a stage pools

// The game evaluates a level's price or sale value in 32-bit integers, truncating each division:
//     c = B + B*(L-1)*M/100;  k = (L/V)*K;  result = k <= 1 ? c : c*k/100
// Evaluated here in 64 bits so that a step leaving the 32-bit range is named instead of wrapping.
struct CurveStep {
    // The result of the curve or, when overflow is set, the amount that left the range.
    int64_t value = 0;
    const char* overflow = nullptr;  // the step that left the 32-bit range, or null
};

// The bytes of a stored BigInteger as the file writes them; nullopt unless every one is 0..255.
std::optional<std::vector<uint8_t>> StoredBytes(const nlohmann::json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::string error;
    for (const nlohmann::json& element : v) {
        uint8_t byte = 0;
        // One element that does not convert discards the whole list, so a caller never compares a
        // partial one.
        if (!eng::JsonToInteger(element, byte, &error)) return std::nullopt;
        bytes.push_back(byte);
    }
    return bytes;
}

// With B 100, M 15, V 25, K 150 and L 50: t is 100 x 49 x 15 = 73500, c is 100 + 735 = 835, two
// tiers give k = 300, and the result is 835 x 300 / 100 = 2505. Each step is checked before it
// feeds the next, so for 32-bit arguments no product can leave 64 bits.
CurveStep EvaluateCurve(int64_t B, int64_t M, int64_t V, int64_t K, int64_t L) {
    auto fits = [](int64_t v) { return v >= kInt32Min && v <= kInt32Max; };
    int64_t t = B * (L - 1);
    if (!fits(t)) return {t, "base x (level - 1)"};
    t *= M;
    if (!fits(t)) return {t, "base x (level - 1) x growth"};
    int64_t c = B + t / 100;
    if (!fits(c)) return {c, "the level's amount before tiers"};
    // The caller reports a V below 1 but still evaluates the curve, so zero must not reach the
    // division; it gives no tiers.
    int64_t g = V == 0 ? 0 : L / V;
    int64_t k = g * K;
    if (!fits(k)) return {k, "tiers x tier multiplier"};
    // Below the first tier k is 0 (level 24 with V 25), and the amount has to stay as it is
    // instead of being multiplied down to 0.
    if (k == 0 || k == 1) return {c};
    int64_t p = c * k;
    if (!fits(p)) return {p, "amount x tier multiplier"};
    return {p / 100};
}

void CheckCurve(const ContentIndex& x, size_t i, const char* what, int64_t B, int64_t M, int64_t V, int64_t K,
                int32_t lastLevel, bool doubled, Reporter& r) {
    // Stops at the first bad level, so a curve yields at most one message even if the higher
    // levels fail too. A lastLevel below 1 evaluates nothing.
    for (int32_t L = 1; L <= lastLevel; ++L) {
        CurveStep step = EvaluateCurve(B, M, V, K, L);
        if (step.overflow) {
            r.Row(*x.facilityUpgrade, i,
                  fmt::format("{} at level {} overflows 32 bits ({} = {})", what, L, step.overflow,
                              step.value));
            return;
        }
        if (step.value < 0) {
            r.Row(*x.facilityUpgrade, i, fmt::format("{} at level {} is negative ({})", what, L, step.value));
            return;
        }
        // The largest value that passes is 1073741823, doubled to 2147483646; one more gives
        // 2147483648, just over the limit.
        if (doubled && step.value * 2 > kInt32Max) {
            r.Row(*x.facilityUpgrade, i,
                  fmt::format("{} at level {} overflows 32 bits when the boost doubles it ({} x 2)", what, L,
                              step.value));
            return;
        }
    }
}

}  // namespace

// Works in both directions: the loop checks each row against the stage plan, the racks and the
// fish table and runs its two curves, then the closing pass looks for foods sold on a stage that
// no row covered.
void CheckLevelCurves(const ContentIndex& x, Reporter& r) {
    if (!x.facilityUpgrade) return;
    const auto& rows = x.facilityUpgrade->DataList();
    std::map<int32_t, std::set<int32_t>> priced;  // stage -> foods with a row
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        int32_t stage = row.stageidx(), food = row.facilityidx();
        // Recorded before the checks, so a faulty row still counts as present and the closing pass
        // does not also call it missing.
        priced[stage].insert(food);
        const int32_t V = row.value_count(), maxLevel = row.max_ugprade_count();
        // The level curve and the upgrade popup's milestones divide the level by it.
        if (V < 1)
            r.Row(*x.facilityUpgrade, i,
                  fmt::format("value_count {} cannot divide the level into tiers (the upgrade row divides by "
                              "it); use 1 or more",
                              V));
        // With a highest level of 0 the price curve below has no level to check, while the sale
        // value is still evaluated at level 1.
        if (maxLevel < 1)
            r.Row(*x.facilityUpgrade, i, fmt::format("max_ugprade_count {} is below level 1", maxLevel));
        if (!x.InPlan(stage, row.openfacilitycheck()))
            r.Row(
                *x.facilityUpgrade, i,
                fmt::format(
                    "openfacilitycheck {} is not a facility of stage {}: the food's row never shows and the "
                    "stage can never be cleared",
                    row.openfacilitycheck(), stage));
        // Asked only of stages that have facilities, so a stage absent from the plan does not get
        // this message too.
        if (x.plan.contains(stage) && !x.Sold(stage).contains(food))
            r.Row(*x.facilityUpgrade, i,
                  fmt::format("no display rack of stage {} sells food {}", stage, food));
        if (row.base_income_cost() < 1)
            r.Row(*x.facilityUpgrade, i,
                  fmt::format("base_income_cost {} makes level-ups free", row.base_income_cost()));
        // The price of each level-up, from level 1 to the highest (the upgrade row evaluates it there too).
        CheckCurve(x, i, "level-up price", row.base_income_cost(), row.income_cost_multiple(), V,
                   row.income_cost_level_multiple(), maxLevel, false, r);
        // The sale value starts from the fish's base_revenue, so without that row only the second
        // curve is skipped.
        const auto* fish = x.Fish(food);
        if (!fish) {
            r.Row(*x.facilityUpgrade, i,
                  fmt::format("food {} has no FishInfo row: it has no sale value", food));
            continue;
        }
        // The sale value from level 1 to one past the highest (the row shows the next level's value),
        // boosted.
        CheckCurve(x, i, "sale value", fish->base_revenue(), row.income_multiple_value(), V,
                   row.income_multiple_value_group(), maxLevel + 1, true, r);
    }
    // A food a stage sells without a row of that stage costs 0 to level up and sells for 0.
    for (const auto& [stage, facilities] : x.plan)
        for (int32_t food : x.Sold(stage))
            if (!priced[stage].contains(food))
                r.File(*x.facilityUpgrade,
                       fmt::format("stage {} sells food {} but has no row for it: the food sells for 0",
                                   stage, food));
}

// Checks each upgrade row by its kind and counts the rows per stage and kind on the way; the hire
// limits need the complete counts and so come after the loop.
void CheckUpgrades(const ContentIndex& x, Reporter& r) {
    if (!x.upgradeInfo) return;
    const auto& rows = x.upgradeInfo->DataList();
    // Twelve slots let kinds 1 to 11 index directly, with slot 0 unused. A stage's array starts at
    // zeros when it is first touched.
    std::map<int32_t, std::array<int, 12>> byKind;  // stage -> rows per upgrade kind
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const int32_t type = row.upgrade_type(), stage = row.stageidx();
        // Must come before the count below, which uses the type as an array index.
        if (type < 1 || type > 11) {
            r.Row(*x.upgradeInfo, i, fmt::format("upgrade_type {} is not an upgrade kind (1..11)", type));
            continue;
        }
        // Counted ahead of the plan check, so hires for a stage without facilities still meet the
        // pool limit.
        ++byKind[stage][type];
        if (row.cost() < 0) r.Row(*x.upgradeInfo, i, fmt::format("cost {} is negative", row.cost()));
        // Kind 7 is exempt: its value may be 0 or less.
        if (type != 7 && row.value() < 1)
            r.Row(*x.upgradeInfo, i, fmt::format("value {} has no effect", row.value()));
        if (!x.plan.contains(stage)) {
            r.Row(*x.upgradeInfo, i, fmt::format("stage {} has no facilities in StageFacilityInfo", stage));
            continue;
        }
        // Checked as a facility only for kinds 6, 9 and 11; for other kinds it is not looked at.
        const int32_t target = row.value2();
        if (type == 6 && !(x.InPlan(stage, target) && (IsDisplayRack(target) || IsCookingStation(target))))
            r.Row(
                *x.upgradeInfo, i,
                fmt::format(
                    "value2 {} is not a display rack or cooking station of stage {}: the shelf upgrade does "
                    "nothing",
                    target, stage));
        if ((type == 9 || type == 11) && !(IsFishRoom(target) && x.InPlan(stage, target)))
            r.Row(*x.upgradeInfo, i, fmt::format("value2 {} is not a fish room of stage {}", target, stage));
    }
    // Each row of these kinds counts as one hired worker, so ten transport rows fit the pool and
    // an eleventh is reported.
    static constexpr std::pair<int, const char*> kHires[] = {
        {1, "transport"}, {9, "fishing"}, {10, "checkout"}};
    for (const auto& [stage, counts] : byKind)
        for (const auto& [type, kind] : kHires)
            if (counts[type] > kWorkerPool)
                r.File(*x.upgradeInfo, fmt::format("stage {} hires {} {} workers; a stage pools {}", stage,
                                                   counts[type], kind, kWorkerPool));
}

void CheckConstants(const ContentIndex& x, Reporter& r) {
    if (!x.define) return;
    const auto& rows = x.define->DataList();
    // Rows are matched to the known keys by name; a constant that is not among the keys passes
    // unchecked.
    for (size_t i = 0; i < rows.size(); ++i)
        for (const DefineKey& key : kDefineKeys)
            if (rows[i].index() == key.name && rows[i].value() < key.minimum)
                r.Row(*x.define, i, fmt::format("value {} is below {}", rows[i].value(), key.minimum));
    // The offline reward multiplies base_revenue by up to max_offline_time seconds in 32 bits.
    const auto* maxOffline = x.Constant("max_offline_time");
    // The offline product needs both tables, so without the fish rows or the constant there is
    // nothing to multiply.
    if (!x.fishInfo || !maxOffline) return;
    const auto& fish = x.fishInfo->DataList();
    for (size_t i = 0; i < fish.size(); ++i) {
        // Widened before multiplying, so the product cannot wrap here. With 7200 seconds, a
        // base_revenue of 298261 gives 2147479200 and passes, while 298262 gives 2147486400 and is
        // reported.
        int64_t product = int64_t(fish[i].base_revenue()) * maxOffline->value();
        if (product > kInt32Max || product < kInt32Min)
            r.Row(*x.fishInfo, i,
                  fmt::format("base_revenue {} x max_offline_time {} overflows 32 bits in the offline reward",
                              fish[i].base_revenue(), maxOffline->value()));
        if (fish[i].base_revenue() < 1)
            r.Row(*x.fishInfo, i, fmt::format("base_revenue {} sells for nothing", fish[i].base_revenue()));
    }
}

void CheckStages(const ContentIndex& x, Reporter& r) {
    if (!x.stageInfo) return;
    // The stored bytes themselves: the row only hands out the integer they spell.
    std::string error;
    // The document must stay alive as long as stored, which points into it. If it cannot be had,
    // stored is null and only the byte comparison is dropped.
    std::shared_ptr<const nlohmann::json> doc = eng::Assets::Json(x.stageInfo->Address(), &error);
    const nlohmann::json* stored = doc && doc->contains("mDataList") ? &(*doc)["mDataList"] : nullptr;
    const auto& rows = x.stageInfo->DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!x.plan.contains(row.stageidx()))
            r.Row(*x.stageInfo, i, "the stage has no facilities in StageFacilityInfo");
        if (row.start_consumer_count() < 1)
            r.Row(*x.stageInfo, i,
                  fmt::format("start_consumer_count {} brings no customers", row.start_consumer_count()));
        if (row.revenue_buff_profit() < 1)
            r.Row(*x.stageInfo, i,
                  fmt::format("revenue_buff_profit {}% pays nothing", row.revenue_buff_profit()));
        if (row.seedmoney_value() < 0)
            r.Row(*x.stageInfo, i, fmt::format("seedmoney_value {} is negative", row.seedmoney_value()));
        eng::BigInteger threshold = row.next_stage_money();
        if (threshold < 0) r.Row(*x.stageInfo, i, "next_stage_money is negative");
        // Table rows and stored entries are paired by position, hence the bounds check before the
        // entry is read.
        if (stored && stored->is_array() && i < stored->size() && (*stored)[i].contains("next_stage_money")) {
            std::optional<std::vector<uint8_t>> bytes = StoredBytes((*stored)[i]["next_stage_money"]);
            // For example, [5, 0] and [5] both spell 5, but only [5] is the shortest form. 128
            // does need [128, 0], because [128] alone would spell -128. A field that is not a list
            // of bytes is not compared here.
            if (bytes && *bytes != threshold.ToBytes())
                r.Row(*x.stageInfo, i,
                      fmt::format(
                          "next_stage_money {} is not in its shortest little-endian two's-complement form {}",
                          nlohmann::json(*bytes).dump(), nlohmann::json(threshold.ToBytes()).dump()));
        }
    }
    // The guided first play points at the counter, display rack 1 and fish room 101 in turn.
    if (!x.stageFacilityInfo || !x.plan.contains(1)) return;
    // The position in this array is the openorder demanded: 1000 at 0, 1 at 1 and 101 at 2.
    // Reordering the entries changes the rule.
    static constexpr int32_t kGuided[] = {1000, 1, 101};
    for (int32_t order = 0; order < 3; ++order) {
        if (x.OpenOrder(1, kGuided[order]) != order)
            r.File(*x.stageFacilityInfo,
                   fmt::format("stage 1 must open facility {} at openorder {}: the first play's "
                               "guidance points there",
                               kGuided[order], order));
    }
}

}  // namespace content
