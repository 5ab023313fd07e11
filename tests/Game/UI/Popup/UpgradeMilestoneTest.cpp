// The cash milestone of a food-level row: which levels grant the cash, and the bar toward the next one,
// for a row's value_count; and a row whose value_count is 0 (content the validator refuses) in the real
// popup: an empty bar, never NaN, and no cash.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/Effect/GoodEffect.h"
#include "Game/UI/Popup/UpgradePopupKit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

TEST(UpgradeMilestone, LevelsOnAMultipleOfValueCountGrantTheCash) {
    struct Case {
        int32_t level, valueCount;
        bool milestone;
        int32_t progress;
        float fill;
    };
    const Case cases[] = {
        {9, 10, false, 9, 0.9f}, {10, 10, true, 0, 0.f},  {11, 10, false, 1, 0.1f}, {20, 10, true, 0, 0.f},
        {7, 1, true, 0, 0.f},    {3, 4, false, 3, 0.75f}, {5, -1, true, 0, 0.f},  // -1: every level
        {10, 0, false, 0, 0.f},   // 0: never, and an empty bar rather than 0 / 0
        {10, -5, false, 0, 0.f},  // below -1: never
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeFacilityComponent::IsMilestoneLevel(c.level, c.valueCount), c.milestone)
            << c.level << " of " << c.valueCount;
        EXPECT_EQ(UpgradeFacilityComponent::MilestoneProgress(c.level, c.valueCount), c.progress)
            << c.level << " of " << c.valueCount;
        const float fill = UpgradeFacilityComponent::MilestoneFill(c.level, c.valueCount);
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, c.fill) << c.level << " of " << c.valueCount;
    }
}

TEST(UpgradeMilestone, AValueCountOfZeroShowsAnEmptyBarAndGrantsNoCash) {
    shell_test::Game::Options options;
    options.editAssets = [](const std::string& root) {
        const std::string path = root + "/Tables/FacilityUpgrade.json";
        nlohmann::json table = nlohmann::json::parse(std::ifstream(path));
        for (nlohmann::json& row : table["mDataList"])
            if (row["stageidx"] == 1 && row["facilityidx"] == 1) row["value_count"] = 0;
        std::ofstream(path) << table.dump(1);
    };
    shell_test::Game game(options);
    ASSERT_TRUE(game.BootToStage());
    ASSERT_TRUE(game.H().RunUntil([&] { return !game.CoverUp(); }, 400));
    upgrade_test::Popup popup(game);
    popup.OpenFacility(1);
    popup.Food(1)->Level = 9;
    popup.SetMoney(1000);
    const int32_t cash = popup.Data().Cash.Value();
    ASSERT_NE(popup.Open(1), nullptr);
    UpgradeFacilityComponent* row = popup.FoodRows()[0];
    EXPECT_EQ(row->MiddleSlider->Value(), 0.f);
    EXPECT_EQ(row->MiddleSliderValueText->GetText(), "0/0");

    row->OnClickUpgrade();  // 9 -> 10, a multiple of nothing
    EXPECT_EQ(popup.Food(1)->Level, 10);
    EXPECT_EQ(row->MiddleSlider->Value(), 0.f);
    game.H().RunFrames(3);
    EXPECT_EQ(popup.Data().Cash.Value(), cash);
    EXPECT_EQ(eng::SceneObject::FindObjectOfType<GoodEffect>(true), nullptr);
}

}  // namespace
