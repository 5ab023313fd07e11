#pragma once
// The groups of cross-table checks; each reports into the Reporter and skips what a missing table
// makes uncheckable (the missing table is itself reported by CheckTableList).
#include "validate-content/ContentIndex.h"

namespace eng {
class Catalog;
}
#include "validate-content/Reporter.h"

namespace content {

// The Quilmar::Define constants the game reads without testing for them, with the smallest value that
// keeps the game working (a divisor, a speed or a capacity of 0 stalls it).
struct DefineKey {
    const char* name;
    int32_t minimum;
};
inline constexpr DefineKey kDefineKeys[] = {
    {"default_player_speed", 1},     {"casher_move_speed", 1},  {"carry_sleep_time", 1},
    {"player_start_carry_count", 1}, {"carry_casher_count", 1}, {"default_fishing_time", 1},
    {"offline_min_time", 0},         {"max_offline_time", 0},   {"offline_value_time", 1},
    {"offline_reward_multiple", 1},  {"boost_time", 1},         {"ad_ride_time", 1},
    {"ride_cash_value", 0},          {"ad_vehicle_time", 1},    {"ad_vehicle_show_time", 1},
    {"ad_retimer_time", 0},
};

// Every table the game reads is listed; key texts match their rows; Define keys; required rows.
void CheckTableList(const Quilmar::Tables& tables, const ContentIndex& x, Reporter& r);
void CheckKeys(const ContentIndex& x, Reporter& r);
void CheckRequiredRows(const ContentIndex& x, Reporter& r);

// Stage plans, facility rows, recipes and foods.
void CheckStagePlans(const ContentIndex& x, Reporter& r);
void CheckFacilityRows(const ContentIndex& x, Reporter& r);
void CheckRecipes(const ContentIndex& x, Reporter& r);
void CheckFoods(const ContentIndex& x, Reporter& r);

// Customer routes and feature unlocks.
void CheckRoutes(const ContentIndex& x, Reporter& r);
void CheckUnlocks(const ContentIndex& x, Reporter& r);

// Level curves, one-time upgrades, offline reward and stage thresholds.
void CheckLevelCurves(const ContentIndex& x, Reporter& r);
void CheckUpgrades(const ContentIndex& x, Reporter& r);
void CheckConstants(const ContentIndex& x, Reporter& r);
void CheckStages(const ContentIndex& x, Reporter& r);

// Localized texts.
void CheckTexts(const ContentIndex& x, Reporter& r);
// Sprite names the tables and the code look up in Config's two atlases.
void CheckSprites(const ContentIndex& x, Reporter& r);

// Each stage's template ("InGame1_<stage>", instantiated through the mounted catalog) against the tables:
// the facilities of its plan with their areas and parts, room for the highest capacities (rack slots, dish
// places) and the most customers, every point walkers go to (customers' spots and workers' posts) on its
// navigation mesh and reachable from the first start point, and each station's dish rack within a
// transport worker's reach of its table.
void CheckStageLayouts(const ContentIndex& x, Reporter& r);

// Tutorial idents named by any template are known ones; each tutorial map of the runner's keys that the
// catalog has carries a TutorialMap on its root and a skip button wired to its OnClickSkip.
void CheckTutorials(const eng::Catalog& catalog, Reporter& r);

}  // namespace content
