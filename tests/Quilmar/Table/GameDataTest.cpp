// The shipped tables and Config (with its sprite atlases) load cleanly through the game's own start-up
// path, and the tables hold the game we designed:
// five stages that together place every facility kind and every food, and a first play of stage 1 that
// its 100 starting money carries through the guidance. (Cross-table rules: tools/validate-content.)
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <set>
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/TableClasses.h"
#include "Quilmar/Table/Tables.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "support/Harness.h"

namespace {

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quilmar::RegisterQuilmarSettings();
        Config::ResetInstance();
        Quilmar::Tables::ResetInstance();
        eng::RegisterEngineComponents();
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
    template <class T>
    const T& Get() {
        const T* t = tables->GetTable<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    std::vector<const Quilmar::StageFacilityInfoData*> Plan(int32_t stage) {
        std::vector<const Quilmar::StageFacilityInfoData*> plan;
        for (const auto& row : Get<Quilmar::StageFacilityInfo>().DataList())
            if (row.stageidx() == stage) plan.push_back(&row);
        std::sort(plan.begin(), plan.end(), [](auto* a, auto* b) { return a->openorder() < b->openorder(); });
        return plan;
    }

    testing_support::Harness h;
    const Quilmar::Tables* tables = nullptr;
};

TEST_F(GameDataTest, LoadsWithoutAnyWarningOrError) {
    // Config's start-up loads its two atlases too: no recipe of theirs is refused.
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0) << h.Log().Lines().front().text;
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 0) << h.Log().Lines().front().text;
    EXPECT_EQ(tables->TableList().size(), 13u);
    const Config& config = *Config::Instance();
    EXPECT_NE(config.GetIngameImg("Stage_1"), nullptr);
    EXPECT_NE(config.GetCommonImg("Coin"), nullptr);
}

TEST_F(GameDataTest, FiveStagesPlaceEveryFacilityKindAndEveryFood) {
    std::multiset<int32_t> placed;
    std::set<int32_t> foods;
    for (int32_t stage = 1; stage <= 5; ++stage) {
        EXPECT_NE(Get<Quilmar::StageInfo>().GetData(stage), nullptr) << stage;
        for (const auto* row : Plan(stage)) {
            placed.insert(row->facilityidx());
            const auto* facility = Get<Quilmar::FacilityInfo>().GetData(row->facilityidx());
            ASSERT_NE(facility, nullptr) << row->facilityidx();
            if (row->facilityidx() >= 1 && row->facilityidx() <= 28) foods.insert(facility->fish_idx());
        }
    }
    EXPECT_EQ(Get<Quilmar::StageInfo>().GetData(6), nullptr);
    for (const auto& name : Config::FacilityTypeIdxNames) {
        int32_t f = static_cast<int32_t>(name.value);
        if (name.value == Config::FacilityTypeIdx::None) continue;
        // the counter stands on every stage; every other kind belongs to exactly one
        EXPECT_EQ(placed.count(f), f == 1000 ? 5u : 1u) << name.name;
    }
    for (const auto& name : Config::FoodTypeNames) {
        if (name.value == Config::FoodType::None) continue;
        EXPECT_TRUE(foods.contains(static_cast<int32_t>(name.value))) << "no rack sells " << name.name;
    }
}

TEST_F(GameDataTest, FirstPlayOfStageOneFinishesOnItsStartingMoney) {
    // The guidance opens the counter, rack 1 and fish room 101, waits for the first sale and then asks for
    // one one-time upgrade; the first run starts with 100 money.
    std::vector<const Quilmar::StageFacilityInfoData*> plan = Plan(1);
    ASSERT_GE(plan.size(), 3u);
    int32_t money = 100;
    for (int32_t i = 0; i < 3; ++i) money -= plan[i]->open_cost();
    EXPECT_GE(money, 0);
    // The first customers can only take red snapper from rack 1: the smallest such order pays the least.
    int32_t firstSale = std::numeric_limits<int32_t>::max();
    const auto* snapper = Get<Quilmar::FishInfo>().GetData(1);
    ASSERT_NE(snapper, nullptr);
    for (const auto& route : Get<Quilmar::ConsumerMoveInfo>().DataList())
        if (route.stageidx() == 1 && route.facilityidx() == std::vector<int32_t>{1, 1000})
            firstSale = std::min(firstSale, route.count()[0] * snapper->base_revenue());
    ASSERT_NE(firstSale, std::numeric_limits<int32_t>::max()) << "no route [1, 1000] on stage 1";
    int32_t cheapest = std::numeric_limits<int32_t>::max();
    for (const auto& upgrade : Get<Quilmar::UpgradeInfo>().DataList())
        if (upgrade.stageidx() == 1) cheapest = std::min(cheapest, upgrade.cost());
    EXPECT_LE(cheapest, money + firstSale);
}

TEST_F(GameDataTest, StagesStartRicherAndAskMoreThanTheOneBefore) {
    const auto& stages = Get<Quilmar::StageInfo>();
    for (int32_t stage = 2; stage <= 5; ++stage) {
        const auto* before = stages.GetData(stage - 1);
        const auto* now = stages.GetData(stage);
        ASSERT_TRUE(before && now) << stage;
        EXPECT_GT(now->seedmoney_value(), before->seedmoney_value()) << stage;
        EXPECT_GT(now->next_stage_money(), before->next_stage_money()) << stage;
        // a new stage's seed money is worth less than the threshold that was just met
        EXPECT_LT(eng::BigInteger(now->seedmoney_value()), before->next_stage_money()) << stage;
    }
}

}  // namespace
