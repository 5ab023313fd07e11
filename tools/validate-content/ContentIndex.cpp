/*
 * Build takes the table pointers from the loaded tables, then walks the stage-scoped rows to
 * derive the unlock plan and the set of stage numbers; the queries afterwards only read that
 * state. The pointers are plain, so the index keeps nothing alive, and the config and tables must
 * outlive it. A table pointer may be null: Build skips its rows, and the row lookups give null for
 * it.
 */
#include "validate-content/ContentIndex.h"

namespace content {

// Searches the enum's own name list instead of testing ranges, so a number between two groups is
// refused unless the enum lists it. A match on None still gives false.
bool IsFacilityIndex(int32_t f) {
    for (const auto& n : Config::FacilityTypeIdxNames)
        if (static_cast<int32_t>(n.value) == f) return n.value != Config::FacilityTypeIdx::None;
    return false;
}

bool IsFoodIndex(int32_t food) {
    for (const auto& n : Config::FoodTypeNames)
        if (static_cast<int32_t>(n.value) == food) return n.value != Config::FoodType::None;
    return false;
}

ContentIndex ContentIndex::Build(const Quilmar::Tables& tables, const Config& config) {
    ContentIndex x;
    x.config = &config;
    x.define = tables.GetTable<Quilmar::Define>();
    x.localize = tables.GetTable<Quilmar::Localize>();
    x.facilityInfo = tables.GetTable<Quilmar::FacilityInfo>();
    x.fishInfo = tables.GetTable<Quilmar::FishInfo>();
    x.facilityUpgrade = tables.GetTable<Quilmar::FacilityUpgrade>();
    x.stageInfo = tables.GetTable<Quilmar::StageInfo>();
    x.stageFacilityInfo = tables.GetTable<Quilmar::StageFacilityInfo>();
    x.upgradeInfo = tables.GetTable<Quilmar::UpgradeInfo>();
    x.cookingInfo = tables.GetTable<Quilmar::CookingInfo>();
    x.vehicleInfo = tables.GetTable<Quilmar::VehicleInfo>();
    x.consumerInfo = tables.GetTable<Quilmar::ConsumerInfo>();
    x.consumerMoveInfo = tables.GetTable<Quilmar::ConsumerMoveInfo>();
    x.contentsOpenCheck = tables.GetTable<Quilmar::ContentsOpenCheck>();

    if (x.stageFacilityInfo) {
        for (const auto& row : x.stageFacilityInfo->DataList()) {
            // emplace leaves an existing entry alone: rows (stage 2, facility 105, order 3) and
            // then (2, 105, 7) keep order 3.
            x.plan[row.stageidx()].emplace(row.facilityidx(), row.openorder());
            x.stages.insert(row.stageidx());
        }
    }
    // Generic because the tables are different types that share only DataList and stageidx here. A
    // stage found this way may have no entry in plan, which is why the queries use find.
    auto addStages = [&x](const auto* table) {
        if (!table) return;
        for (const auto& row : table->DataList()) x.stages.insert(row.stageidx());
    };
    addStages(x.facilityUpgrade);
    addStages(x.upgradeInfo);
    addStages(x.consumerMoveInfo);
    addStages(x.stageInfo);
    return x;
}

bool ContentIndex::InPlan(int32_t stage, int32_t facility) const {
    return OpenOrder(stage, facility).has_value();
}

std::optional<int32_t> ContentIndex::OpenOrder(int32_t stage, int32_t facility) const {
    auto s = plan.find(stage);
    if (s == plan.end()) return std::nullopt;
    auto f = s->second.find(facility);
    if (f == s->second.end()) return std::nullopt;
    return f->second;
}

std::set<int32_t> ContentIndex::Produced(int32_t stage) const {
    std::set<int32_t> foods;
    auto s = plan.find(stage);
    if (s == plan.end()) return foods;
    // The open order is ignored, so facilities that unlock late count too. Facility 105 is a fish
    // room and gives value_1 of its FacilityInfo row; 1012 is a station and its index is also the
    // CookingInfo key. A missing row adds nothing.
    for (const auto& [facility, order] : s->second) {
        if (IsFishRoom(facility)) {
            if (const auto* row = Facility(facility)) foods.insert(row->value_1());
        } else if (IsCookingStation(facility)) {
            if (const auto* row = Cooking(facility)) foods.insert(row->food_idx());
        }
    }
    return foods;
}

std::set<int32_t> ContentIndex::Sold(int32_t stage) const {
    std::set<int32_t> foods;
    auto s = plan.find(stage);
    if (s == plan.end()) return foods;
    for (const auto& [facility, order] : s->second) {
        // Racks only; two racks with the same fish_idx give one entry.
        if (!IsDisplayRack(facility)) continue;
        if (const auto* row = Facility(facility)) foods.insert(row->fish_idx());
    }
    return foods;
}

const Quilmar::FacilityInfoData* ContentIndex::Facility(int32_t idx) const {
    return facilityInfo ? facilityInfo->GetData(idx) : nullptr;
}
const Quilmar::FishInfoData* ContentIndex::Fish(int32_t idx) const {
    return fishInfo ? fishInfo->GetData(idx) : nullptr;
}
const Quilmar::CookingInfoData* ContentIndex::Cooking(int32_t idx) const {
    return cookingInfo ? cookingInfo->GetData(idx) : nullptr;
}
const Quilmar::LocalizeData* ContentIndex::Text(std::string_view key) const {
    return localize ? localize->GetData(key) : nullptr;
}
const Quilmar::DefineData* ContentIndex::Constant(std::string_view key) const {
    return define ? define->GetData(key) : nullptr;
}

}  // namespace content
