#pragma once
// The loaded content seen as one game: every table (null when the tables asset does not list it), the
// Config atlases, and what each stage holds according to its unlock plan (Quilmar::StageFacilityInfo).
// The checks read everything through it.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/TableClasses.h"
#include "Quilmar/Table/Tables.h"

namespace content {

// Facility index ranges of Config::FacilityTypeIdx.
inline bool IsDisplayRack(int32_t f) {
    return f >= 1 && f <= 28;
}
inline bool IsFishRoom(int32_t f) {
    return f >= 101 && f <= 111;
}
inline bool IsCounter(int32_t f) {
    return f == 1000;
}
inline bool IsCookingStation(int32_t f) {
    return f >= 1001 && f <= 1017;
}
// A value of Config::FacilityTypeIdx other than None.
bool IsFacilityIndex(int32_t f);
// A value of Config::FoodType other than None.
bool IsFoodIndex(int32_t food);

struct ContentIndex {
    const Config* config = nullptr;
    const Quilmar::Define* define = nullptr;
    const Quilmar::Localize* localize = nullptr;
    const Quilmar::FacilityInfo* facilityInfo = nullptr;
    const Quilmar::FishInfo* fishInfo = nullptr;
    const Quilmar::FacilityUpgrade* facilityUpgrade = nullptr;
    const Quilmar::StageInfo* stageInfo = nullptr;
    const Quilmar::StageFacilityInfo* stageFacilityInfo = nullptr;
    const Quilmar::UpgradeInfo* upgradeInfo = nullptr;
    const Quilmar::CookingInfo* cookingInfo = nullptr;
    const Quilmar::VehicleInfo* vehicleInfo = nullptr;
    const Quilmar::ConsumerInfo* consumerInfo = nullptr;
    const Quilmar::ConsumerMoveInfo* consumerMoveInfo = nullptr;
    const Quilmar::ContentsOpenCheck* contentsOpenCheck = nullptr;

    // stage -> (facility -> openorder) of its unlock plan; the first row of a facility wins, as the game
    // reads it
    std::map<int32_t, std::map<int32_t, int32_t>> plan;
    // every stage index that a stage-scoped table names
    std::set<int32_t> stages;

    static ContentIndex Build(const Quilmar::Tables& tables, const Config& config);

    bool InPlan(int32_t stage, int32_t facility) const;
    std::optional<int32_t> OpenOrder(int32_t stage, int32_t facility) const;
    // Foods stage `stage` can make: the fish its fish rooms catch and the dishes its stations cook.
    std::set<int32_t> Produced(int32_t stage) const;
    // Foods the display racks of `stage` sell.
    std::set<int32_t> Sold(int32_t stage) const;

    // Rows by key; null when the table or the row is missing.
    const Quilmar::FacilityInfoData* Facility(int32_t idx) const;
    const Quilmar::FishInfoData* Fish(int32_t idx) const;
    const Quilmar::CookingInfoData* Cooking(int32_t idx) const;
    const Quilmar::LocalizeData* Text(std::string_view key) const;
    const Quilmar::DefineData* Constant(std::string_view key) const;
};

}  // namespace content
