// The content validator on the shipped assets and on small content sets with one fault each
// (tests/data/content/<case>/: a catalog that takes every file from base/ except the broken one).
// base/ holds one of each kind of address: settings assets, tables, atlases, a template and a scene, and
// the stage template of its one stage.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/Harness.h"
#include "validate-content/ContentChecks.h"

namespace {

std::string ContentDir(const std::string& name) {
    return std::string(OTTER_TEST_DATA_DIR) + "/content/" + name;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

TEST(ValidateContentTest, ShippedAssetsHaveNoProblem) {
    testing_support::Harness h;
    content::ContentReport report = content::ValidateContent(testing_support::Harness::AssetsDir());
    EXPECT_TRUE(report.Ok()) << Joined(report.problems);
    EXPECT_EQ(report.summary.tables, 13);
    EXPECT_EQ(report.summary.stages, 5);
}

TEST(ValidateContentTest, BaseFixtureHasNoProblem) {
    testing_support::Harness h;
    content::ContentReport report = content::ValidateContent(ContentDir("base"));
    EXPECT_TRUE(report.Ok()) << Joined(report.problems);
    EXPECT_EQ(report.summary.stages, 1);
    EXPECT_EQ(report.summary.facilities, 5);
}

TEST(ValidateContentTest, MissingCatalogIsOneProblem) {
    testing_support::Harness h;
    content::ContentReport report = content::ValidateContent(ContentDir("no_such_folder"));
    ASSERT_EQ(report.problems.size(), 1u) << Joined(report.problems);
    EXPECT_TRUE(report.problems[0].starts_with("catalog.json: cannot read file: ")) << report.problems[0];
}

// Every address of the base set is loaded as what it is: Config, Tables and its 13 tables and three
// atlases (Art/Badges named by the template alone) as settings assets, two templates (a badge and the
// stage) and one scene.
TEST(ValidateContentTest, LoadsEveryAddressOfTheCatalog) {
    testing_support::Harness h;
    content::ContentReport report = content::ValidateContent(ContentDir("base"));
    EXPECT_TRUE(report.Ok()) << Joined(report.problems);
    EXPECT_EQ(report.summary.settings, 18);
    EXPECT_EQ(report.summary.templates, 2);
    EXPECT_EQ(report.summary.scenes, 1);
}

struct FaultCase {
    const char* dir;
    std::vector<std::string> lines;  // exactly the problems expected, in report order
};

const FaultCase kFaults[] = {
    {"missing_table", {"Settings/Tables.json: tableList names no ContentsOpenCheck table"}},
    {"missing_define_key", {"Tables/Define.json: key \"boost_time\" is missing"}},
    {"key_text_mismatch",
     {"Tables/ContentsOpenCheck.json: row 3 (idx 4): key text \"5\" does not match the row's idx 4",
      "Tables/ContentsOpenCheck.json: row 4 (Interstitial) is missing: that feature never unlocks"}},
    {"unlock_order_gap",
     {"Tables/StageFacilityInfo.json: row 3 (stage 1, facilityidx 1001): openorder 4 follows 2 in stage 1: "
      "the unlock "
      "chain stops before it"}},
    {"facility_without_row",
     {"Tables/StageFacilityInfo.json: row 5 (stage 1, facilityidx 102): fish room 102 has no FacilityInfo "
      "row"}},
    {"route_rack_not_in_stage",
     {"Tables/ConsumerMoveInfo.json: row 1 (stage 1, order 2): display rack 2 is not a facility of stage 1"}},
    {"route_counter_not_last",
     {"Tables/ConsumerMoveInfo.json: row 0 (stage 1, order 1): the last facility is 1, not the checkout "
      "counter 1000",
      "Tables/ConsumerMoveInfo.json: row 0 (stage 1, order 1): the counter 1000 is step 0 of 2; it must be "
      "the last"}},
    {"no_route_for_first_customers",
     {"Tables/ConsumerMoveInfo.json: stage 1 offers no route when its first customers come "
      "(consumerfirst_idx 1, "
      "openorder 1); the first route opens at openorder 4",
      // and so nothing sells until the grill's rack opens, which the first run's 100 money cannot pay for
      "../base/Tables/StageFacilityInfo.json: stage 1's first sale needs openorders 0..4 opened for 760 "
      "money, but "
      "the stage starts with 100"}},
    {"first_sale_unaffordable",
     {"Tables/StageFacilityInfo.json: stage 1's first sale needs openorders 0..2 opened for 120 money, but "
      "the stage "
      "starts with 100"}},
    {"material_not_made_in_stage",
     {"Tables/CookingInfo.json: row 0 (cookingidx 1001): material 3 is caught or cooked by no other facility "
      "of stage 1"}},
    {"text_missing_in_japanese",
     {"Tables/Localize.json: row 27 (idx \"food_name_3\"): the Japanese text is empty"}},
    {"placeholder_mismatch",
     {"Tables/Localize.json: row 30 (idx \"upgrade_desc_3\"): the Korean text has placeholders none but the "
      "English "
      "text has {0}"}},
    {"upgrade_name_not_localized",
     {"Tables/UpgradeInfo.json: row 0 (stage 1, upgrade_idx 1): name \"upgrade_name_99\" is not in "
      "Localize"}},
    // A limit of 0 or below lets no dish finish; only -1 means "never breaks".
    {"break_count_zero",
     {"Tables/CookingInfo.json: row 0 (cookingidx 1001): break_count 0 never finishes a dish (use -1 for "
      "never "
      "breaking)"}},
    {"cooking_time_zero",
     {"Tables/CookingInfo.json: row 0 (cookingidx 1001): cooking_cooltime 0 is no cooking time (hundredths "
      "of a "
      "second, at least 1)"}},
    {"break_count_below_never",
     {"Tables/CookingInfo.json: row 0 (cookingidx 1001): break_count -3 never finishes a dish (use -1 for "
      "never "
      "breaking)"}},
    // The level curve and the upgrade popup divide the level by value_count: only 1 and more will do
    // (-1 also turns every price and sale value negative).
    {"value_count_zero",
     {"Tables/FacilityUpgrade.json: row 1 (stage 1, food 3): value_count 0 cannot divide the level into "
      "tiers (the upgrade row divides by it); use 1 or more"}},
    {"value_count_negative",
     {"Tables/FacilityUpgrade.json: row 1 (stage 1, food 3): value_count -1 cannot divide the level into "
      "tiers (the upgrade row divides by it); use 1 or more",
      "Tables/FacilityUpgrade.json: row 1 (stage 1, food 3): level-up price at level 1 is negative (-90)",
      "Tables/FacilityUpgrade.json: row 1 (stage 1, food 3): sale value at level 1 is negative (-30)"}},
    {"price_overflows",
     {"Tables/FacilityUpgrade.json: row 0 (stage 1, food 1): level-up price at level 10 overflows 32 bits "
      "(amount x "
      "tier multiplier = 3250000000)"}},
    {"price_goes_negative",
     {"Tables/FacilityUpgrade.json: row 0 (stage 1, food 1): level-up price at level 4 is negative (-5)"}},
    {"food_without_curve",
     {"Tables/FacilityUpgrade.json: stage 1 sells food 3 but has no row for it: the food sells for 0"}},
    {"offline_reward_overflows",
     {"Tables/FishInfo.json: row 1 (idx 3): base_revenue 100000 x max_offline_time 28800 overflows 32 bits "
      "in the "
      "offline reward"}},
    {"threshold_not_shortest",
     {"Tables/StageInfo.json: row 0 (stageidx 1): next_stage_money [16,39,0] is not in its shortest "
      "little-endian "
      "two's-complement form [16,39]"}},
    {"sprite_missing",
     {"Tables/FacilityInfo.json: row 2 (facilityidx 101): image \"Facility_Nowhere\" is not a sprite of "
      "Config's "
      "InGameAtlas (../base/Art/InGame.json)"}},
    {"common_sprite_missing",
     {"Art/Common.json: no sprite \"Gem\" (the reward effects fly it for cash)",
      "Art/Common.json: no sprite \"Icon_Noti_Nap\" (the HUD's notice of a napping worker)",
      "../base/Tables/UpgradeInfo.json: row 0 (stage 1, upgrade_idx 1): icon \"Icon_Upgrade_3\" is not a "
      "sprite of "
      "Config's CommonAtlas (Art/Common.json)"}},
    // Config's one line only: the tables' in-game names are not listed again against an absent atlas
    {"atlas_missing",
     {"../base/Settings/Config.json: InGameAtlas 'Art/InGame' is not an address of the catalog; its sprites "
      "are "
      "absent"}},
    // The addresses that no table reaches: atlases, templates and scenes load as the game loads them.
    {"atlas_without_type",
     {"Art/Badges.json: /type: a settings asset needs a \"type\" (expected 'SpriteAtlas') (address "
      "'Art/Badges')"}},
    // and, since a template's sprites resolve as it loads, the template naming the refused sprite
    {"sprite_pixels_per_unit_tiny",
     {"Art/Badges.json: /sprites/Star: sprite 'Star' refused: 'pixelsPerUnit' 1e-300 is out of range "
      "1..10000 "
      "(address 'Art/Badges')",
      "gfx: atlas 'Art/Badges' has no sprite 'Star'"}},
    // once, although the scene that includes the template fails on it too
    {"template_unknown_component",
     {"UI/Badge.json: /children/0/components/1/type: unknown component type 'Sparkle' (address 'UI/Badge')"}},
    {"template_malformed",
     {"UI/Badge.json: parse error at line 4, column 1: syntax error while parsing array - unexpected '}'; "
      "expected "
      "']' (address 'UI/Badge')"}},
    {"scene_order_not_integer",
     {"Scenes/Shop.json: /objects/2/components/0/orderInLayer: expected integer, got a number (address "
      "'Shop')"}},
    // The stage templates against the tables: the stage's facilities with their areas, room for its
    // highest capacities and its most customers, and the walkers' points on a connected mesh.
    {"stage_template_missing",
     {"../base/Tables/StageInfo.json: row 0 (stageidx 1): stage 1 has no template \"InGame1_1\" in the "
      "catalog"}},
    {"stage_facility_missing", {"Stages/InGame1_1.json: rack 5 of the stage's plan is not in FacilityList"}},
    {"stage_facility_not_in_plan",
     {"Stages/InGame1_1.json: facility 2 is in FacilityList but not in stage 1's plan (StageFacilityInfo): "
      "it "
      "would stand as the template left it"}},
    {"stage_area_missing", {"Stages/InGame1_1.json: rack 1 has no trigger area: otters cannot stock it"}},
    {"stage_queue_too_short",
     {"Stages/InGame1_1.json: the counter has 2 queue spots (ConsumerWaitTr) for the 3 customers the stage "
      "can "
      "have at once"}},
    // start capacity 4 plus the ShelfCapacityUp of 2 aimed at the station
    {"stage_table_too_small",
     {"../base/Stages/InGame1_1.json: cooking station 1001 has 4 dish places (FoodTrList) for a table that "
      "holds 6"}},
    // start capacity 8 plus the two ShelfCapacityUp of 1 and 2 aimed at the rack
    {"stage_rack_slots_too_few",
     {"../base/Stages/InGame1_1.json: rack 1 has 8 slots (FishTrList) for a shelf that holds 11"}},
    // A fish room's parts, the racks' labels and the trash can's points.
    {"stage_fish_room_without_spot_or_bucket",
     {"Stages/InGame1_1.json: fish room 101 has no fishing spot (CushionComponent): nobody can fish there",
      "Stages/InGame1_1.json: fish room 101 has no bucket (BucketComponent): its catch has nowhere to go"}},
    {"stage_fish_room_parts_missing",
     {"Stages/InGame1_1.json: fish room 101's fishing spot has no trigger area: nobody can fish there",
      "Stages/InGame1_1.json: fish room 101's fishing spot's BucketComponent is not the room's bucket: its "
      "catch never lands there",
      "Stages/InGame1_1.json: fish room 101's bucket's AmountUITr is not set: its count label stands at the "
      "bucket's foot",
      "Stages/InGame1_1.json: fish room 101's BucketCarryCasherTr is not set"}},
    {"stage_labels_missing",
     {"Stages/InGame1_1.json: the trash can's FishTr is not set: dumped fish fly to the can's foot",
      "Stages/InGame1_1.json: rack 5's AmountUITr is not set: its count label stands at the rack's foot"}},
    {"stage_start_points_too_few",
     {"Stages/InGame1_1.json: 2 start points (StartWayPointTrList) for the 3 customers the stage can have at "
      "once"}},
    {"stage_point_off_mesh",
     {"Stages/InGame1_1.json: Facilities/Counter/Q0 (counter 1000's ConsumerWaitTr[0]) at [3.00, -3.00] is "
      "off "
      "the navigation mesh"}},
    {"stage_point_unreachable",
     {"Stages/InGame1_1.json: Points/CarrySleep (CarrySleepTr) at [9.00, 0.00] cannot be reached from "
      "Points/Start_0 (the way ends at [5.60, 0.00])"}},
    // the workers' posts at the fish room and the trash can are walked to like every other point
    {"stage_post_unreachable",
     {"Stages/InGame1_1.json: TrashCan/DropPoint (the trash can's ConsumerTr) at [9.00, 0.00] cannot be "
      "reached from Points/Start_0 (the way ends at [5.60, 0.00])",
      "Stages/InGame1_1.json: Facilities/FishRoom_101/Cushion/CasherPoint (fish room 101's FishCasherTr) at "
      "[-0.60, 4.50] is off the navigation mesh",
      "Stages/InGame1_1.json: Facilities/FishRoom_101/BucketCarryPoint (fish room 101's BucketCarryCasherTr) "
      "at [0.60, 4.50] is off the navigation mesh"}},
    // 3.5 units a second for the 3 s of the drop, less the hand-over of 3 + 2 items at 0.2 s and 0.5 s
    // to spare
    {"stage_dish_rack_out_of_reach",
     {"Stages/InGame1_1.json: stage 1: cooking station 1001's dishes walk 8.67 to rack 5 "
      "(Facilities/Cook_1001/Table/CasherPoint to Facilities/Rack_5/Spot_0): a transport worker at its base "
      "speed with a full load walks at most 5.25 before its drop watch ends and sends the dishes to the "
      "trash "
      "can"}},
    // Tutorials: idents a template names, and maps that could hold the player.
    {"tutorial_unknown_ident",
     {"UI/Tutorial_1.json: /children/0/components/0/id: 3 is not a TutorialIdent (known: None, NextStageBtn)",
      "UI/Marked.json: /components/1/index: 7 is not a TutorialIdent (known: None, NextStageBtn)"}},
    {"tutorial_map_without_skip",
     {"UI/Tutorial_1.json: tutorial map 'Tutorial_1' has no skip button (a Button whose onClick calls the "
      "root's "
      "TutorialMap OnClickSkip): a step could hold the player"}},
    {"tutorial_map_without_runner",
     {"UI/Tutorial_2.json: tutorial map 'Tutorial_2' has no TutorialMap on its root: it would never run"}},
    // the parse error alone: nothing else can load
    {"catalog_malformed",
     {"catalog.json: parse error at line 5, column 14: syntax error while parsing object - unexpected string "
      "literal; expected '}'"}},
};

class ValidateContentFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ValidateContentFaultTest, ReportsExactlyTheFault) {
    testing_support::Harness h;
    const FaultCase& fault = GetParam();
    content::ContentReport report = content::ValidateContent(ContentDir(fault.dir));
    EXPECT_EQ(report.problems, fault.lines) << "reported:" << Joined(report.problems);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ValidateContentFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.dir);
                         });

}  // namespace
