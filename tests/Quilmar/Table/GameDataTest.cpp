// The shipped tables and settings load cleanly and hold the rows their readers use without testing.
#include <gtest/gtest.h>
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/TableClasses.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Assets.h"
#include "support/Harness.h"

namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quilmar::RegisterQuilmarSettings();
        Config::ResetInstance();
        Quilmar::Tables::ResetInstance();
        eng::Assets::Initialize(std::string(OTTER_SOURCE_DIR) + "/assets");
        h.RunFrames(1);
        h.GetEngine().StartRoutine(Config::Create());
        ASSERT_TRUE(h.RunUntil([] { return Config::IsCreate(); }, 5));
        h.GetEngine().StartRoutine(Quilmar::Tables::Create());
        ASSERT_TRUE(h.RunUntil([] { return Quilmar::Tables::IsCreate(); }, 5));
        tables = Quilmar::Tables::Instance();
    }
    void TearDown() override {
        Config::ResetInstance();
        Quilmar::Tables::ResetInstance();
    }
    template <class T> const T& Get() {
        const T* t = tables->GetTable<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    testing_support::Harness h;
    const Quilmar::Tables* tables = nullptr;
};

TEST_F(GameDataTest, LoadsWithoutAnyWarningOrError) {
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(tables->TableList().size(), 13u);
}

TEST_F(GameDataTest, RequiredRowsExist) {
    const char* defineKeys[] = {"default_player_speed", "casher_move_speed", "carry_sleep_time", "player_start_carry_count",
                                "carry_casher_count", "default_fishing_time", "offline_min_time", "max_offline_time",
                                "offline_value_time", "offline_reward_multiple", "boost_time", "ad_ride_time",
                                "ride_cash_value", "ad_vehicle_time", "ad_vehicle_show_time", "ad_retimer_time"};
    for (const char* key : defineKeys) EXPECT_NE(Get<Quilmar::Define>().GetData(key), nullptr) << key;
    for (const char* key : {"str_time_second", "str_time_minute", "str_time_hour", "str_time_day"})
        EXPECT_NE(Get<Quilmar::Localize>().GetData(key), nullptr) << key;
    EXPECT_NE(Get<Quilmar::ConsumerInfo>().GetData(1), nullptr);
    EXPECT_NE(Get<Quilmar::VehicleInfo>().GetData(1), nullptr);
    ASSERT_NE(Get<Quilmar::StageInfo>().GetData(1), nullptr);
    EXPECT_EQ(Get<Quilmar::StageInfo>().GetData(1)->next_stage_money(), eng::BigInteger(50000));

    const Config* config = Config::Instance();
    for (const auto& row : Get<Quilmar::StageFacilityInfo>().DataList()) {
        const auto* facility = Get<Quilmar::FacilityInfo>().GetData(row.facilityidx());
        ASSERT_NE(facility, nullptr) << row.facilityidx();
        EXPECT_NE(config->GetIngameImg(facility->image()), nullptr) << facility->image();
        if (row.facilityidx() >= 1001 && row.facilityidx() <= 1017) {
            const auto* cooking = Get<Quilmar::CookingInfo>().GetData(row.facilityidx());
            ASSERT_NE(cooking, nullptr) << row.facilityidx();
            EXPECT_NE(Get<Quilmar::FishInfo>().GetData(cooking->food_idx()), nullptr);
            for (int material : cooking->material_idxs()) EXPECT_NE(Get<Quilmar::FishInfo>().GetData(material), nullptr);
        }
        if (facility->fish_idx() > 0) {
            EXPECT_NE(Get<Quilmar::FishInfo>().GetData(facility->fish_idx()), nullptr);
        }
    }
    for (const auto& fish : Get<Quilmar::FishInfo>().DataList())
        EXPECT_NE(config->GetIngameImg(fish.icon()), nullptr) << fish.icon();
    for (const auto& upgrade : Get<Quilmar::UpgradeInfo>().DataList()) {
        EXPECT_NE(config->GetCommonImg(upgrade.icon()), nullptr) << upgrade.icon();
        EXPECT_NE(Get<Quilmar::Localize>().GetData(upgrade.name()), nullptr) << upgrade.name();
        EXPECT_NE(Get<Quilmar::Localize>().GetData(upgrade.desc()), nullptr) << upgrade.desc();
    }
    for (const auto& pattern : Get<Quilmar::ConsumerMoveInfo>().DataList())
        EXPECT_EQ(pattern.facilityidx().size(), pattern.count().size());
}

}  // namespace
