// The red dots of GameNotificationSystem: the entries Create makes, the three rules against money and
// records, and when they run (inside Create, one second later, on each money change, on a bought flag).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "support/Harness.h"
#include "support/RowFromJson.h"

namespace {

using testing_support::RowFromJson;
using Category = GameNotificationSystem::NotificationCategory;

// Checks each red-dot rule against small hand-made tables and a loaded save, all held by one
// fixture. A test puts upgrade and food records into the current mode, calls Create, then changes
// the money, flips a bought flag or asks for one category again, and reads the entry's on value.
// Opening a fish room or adding a record re-runs no rule by itself, so the rest of a scene has to
// be in place before the money moves. The system gets its tables and its delay through two
// callbacks into the fixture.
constexpr int32_t kNextStageMoney = 1000;
// Fish 1 and fish 2 each point at one of these rooms through their FishInfo row, and the food rule
// looks at that room's IsOpen.
constexpr int32_t kFishRoom1 = 101, kFishRoom2 = 102;

// Stage 1 sells fish 1 (three levels) and fish 2 (two levels), stage 2 fish 1 and fish 5, which has no
// FishInfo row.
Quilmar::FacilityUpgrade Curves() {
    auto row = [](int32_t stage, int32_t fish, int32_t maxLevel, int32_t cost) {
        return RowFromJson<Quilmar::FacilityUpgradeData>({{"stageidx", stage},
                                                          {"facilityidx", fish},
                                                          {"max_ugprade_count", maxLevel},
                                                          {"base_income_cost", cost}});
    };
    Quilmar::FacilityUpgrade table;
    // The two key lists and the data list are matched by position: the fourth entry is stage "2",
    // fish "5" and row(2, 5, 3, 5). A row added to one list needs its entry at the same place in
    // the other two.
    table.SetFirstKey({"1", "1", "2", "2"});
    table.SetSecondKey({"1", "2", "1", "5"});
    table.SetDataList({row(1, 1, 3, 50), row(1, 2, 2, 80), row(2, 1, 4, 10), row(2, 5, 3, 5)});
    table.Load();
    return table;
}

Quilmar::FishInfo Fish() {
    Quilmar::FishInfo table;
    table.SetFirstKey({"1", "2"});
    table.SetDataList({RowFromJson<Quilmar::FishInfoData>({{"fish_facility_idx", kFishRoom1}}),
                       RowFromJson<Quilmar::FishInfoData>({{"fish_facility_idx", kFishRoom2}})});
    table.Load();
    return table;
}

// Upgrades 1 (100) and 2 (300) on stage 1, upgrade 1 (5) on stage 2.
Quilmar::UpgradeInfo Upgrades() {
    auto row = [](int32_t stage, int32_t idx, int32_t cost) {
        return RowFromJson<Quilmar::UpgradeInfoData>(
            {{"stageidx", stage}, {"upgrade_idx", idx}, {"cost", cost}});
    };
    Quilmar::UpgradeInfo table;
    // Upgrade index 1 appears under both stages at different costs, 100 and 5, so a lookup that
    // used the wrong stage would give a visibly different answer.
    table.SetFirstKey({"1", "1", "2"});
    table.SetSecondKey({"1", "2", "1"});
    table.SetDataList({row(1, 1, 100), row(1, 2, 300), row(2, 1, 5)});
    table.Load();
    return table;
}

// Stages 1 and 2; stage 3 has no row.
Quilmar::StageInfo Stages() {
    Quilmar::StageInfoData first, second;
    first.set_next_stage_money(kNextStageMoney);
    // Stage 2 asks for 10000, ten times stage 1, so the two thresholds cannot be mistaken for each
    // other.
    second.set_next_stage_money(kNextStageMoney * 10);
    Quilmar::StageInfo table;
    table.SetFirstKey({"1", "2"});
    table.SetDataList({first, second});
    table.Load();
    return table;
}

// Holds the save, the tables and the system under test. Members are built from top to bottom and
// destroyed in reverse, so notes comes last: it goes away before the tables, the facility system
// and the save that its callbacks point to.
class RedDotRules : public testing::Test {
  protected:
    void SetUp() override {
        // Load has to come first, because there is no current mode to reach through Mode() until a
        // save is loaded. Both rooms then start open, so a test about closed rooms closes one
        // itself.
        data.Load();
        Stage().FindFacilityData(kFishRoom1)->IsOpen = true;
        Stage().FindFacilityData(kFishRoom2)->IsOpen = true;
    }

    IUserDataMode& Mode() { return *data.CurMode(); }
    StageData& Stage() { return Mode().GetStageData(); }
    // After Create this is also the trigger: a changed balance makes all three rules run before
    // the call returns, so On() can be read on the next line.
    void SetMoney(int64_t amount) { Mode().SetMoney(eng::BigInteger(amount)); }
    // Returns the stored record, so that a test can flip its bought flag later through the same
    // object. The type is 0 throughout, as these tests tell upgrades apart by index and stage.
    std::shared_ptr<UpgradeData> AddUpgrade(int32_t idx, bool bought, int32_t stage = 1) {
        auto record = std::make_shared<UpgradeData>(idx, 0, stage, bought);
        Mode().GetUpgradeGroupData().StageUpgradeCollectionList.Add(record);
        return record;
    }
    void AddFood(int32_t fish, int32_t level) {
        Mode().GetFishUpgradeDatas().push_back(std::make_shared<StageFishUpgradeData>(fish, level));
    }
    // Every one-time upgrade bought and both foods of stage 1 at their highest level.
    void EverythingBought() {
        AddUpgrade(1, true);
        AddUpgrade(2, true);
        AddFood(1, 3);
        AddFood(2, 2);
    }
    // Ids -1, -1 name the category's single entry. GetData gives null before Create, so this may
    // be called only after it.
    bool On(Category category) const { return notes.GetData(category, -1, -1)->on.Value(); }

    testing_support::Harness h;
    UserDataSystem data;
    FacilitySystem facilities{data};
    const Quilmar::FacilityUpgrade curves = Curves();
    const Quilmar::FishInfo fish = Fish();
    const Quilmar::UpgradeInfo upgrades = Upgrades();
    const Quilmar::StageInfo stages = Stages();
    GameNotificationSystem notes{GameNotificationSystem::Environment{
        [this] {
            // The inputs are put together from the fixture's addresses when the system asks for
            // them, so nothing is copied and changes to the save show at the next evaluation.
            return GameNotificationSystem::RuleInputs{&upgrades, &curves, &stages, &fish, &facilities};
        },
        // The root's delayed action, hosted by the engine instead of a root.
        [this](float seconds, std::function<void()> action) {
            // The wait runs as a routine of the harness engine, which means that only h.RunSeconds
            // or h.RunFrames moves it forward.
            h.GetEngine().StartRoutine(GameRoot::waitTimeAndCallback(seconds, std::move(action)));
        }}};
};

TEST_F(RedDotRules, CreateMakesOneOffEntryPerCategoryInOrder) {
    std::vector<Category> added;
    // The observer has to be in place before Create, since it reports only additions made from
    // then on.
    auto watch = notes.GetNotifications().ObserveAdd(
        [&](const Category& category, const GameNotificationSystem::NotificationList&) {
            added.push_back(category);
        });
    EXPECT_EQ(notes.GetData(Category::StageClear, -1, -1), nullptr) << "nothing before Create";
    notes.Create();
    EXPECT_EQ(added, (std::vector<Category>{Category::UpgradePopup, Category::StageClear,
                                            Category::UpgradeProduct}));
    for (const Category category : added) {
        SCOPED_TRACE(static_cast<int>(category));
        const GameNotificationSystem::NotificationList* list = notes.GetNotifications().Find(category);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 1u);
        const GameNotificationSystem::NotificationData& entry = *list->front();
        EXPECT_EQ(entry.type, GameNotificationSystem::NotificationType::Once);
        EXPECT_EQ(entry.category, category);
        EXPECT_FALSE(entry.on.Value());
        // Both sides are the same shared entry, not two equal ones, so a value read through
        // GetData is the one the list holds.
        EXPECT_EQ(notes.GetData(category, -1, -1), list->front());
        EXPECT_EQ(notes.GetData(category, 0, -1), nullptr) << "other target ids find nothing";
    }
}

// The rules run inside Create and once more a second later, which catches what changed without money.
TEST_F(RedDotRules, StartUpIsRightAtOnceAndLooksAgainOneSecondLater) {
    // Upgrade 1 costs 100, so the 150 set below lights the popup at once, while the food is held
    // back by its closed room alone.
    AddUpgrade(1, false);
    AddFood(1, 1);
    Stage().FindFacilityData(kFishRoom1)->IsOpen = false;
    SetMoney(150);
    notes.Create();
    EXPECT_TRUE(On(Category::UpgradePopup)) << "evaluated inside Create";
    EXPECT_FALSE(On(Category::UpgradeProduct)) << "the food's fish room is closed";

    Stage().FindFacilityData(kFishRoom1)->IsOpen = true;  // no money change
    // The two runs add up to 1.1 s: after 0.9 s the delayed update is still pending, and the next
    // 0.2 s carries the clock past one second.
    h.RunSeconds(0.9);
    EXPECT_FALSE(On(Category::UpgradeProduct));
    h.RunSeconds(0.2);
    EXPECT_TRUE(On(Category::UpgradeProduct)) << "the delayed first update";
    EXPECT_TRUE(On(Category::UpgradePopup));
    for (const Category category : {Category::UpgradePopup, Category::StageClear, Category::UpgradeProduct})
        EXPECT_EQ(notes.GetData(category, -1, -1)->onCount.Value(), 0) << "no rule counts";
}

TEST_F(RedDotRules, UpgradePopupLightsForTheFirstAffordableUnboughtUpgrade) {
    notes.Create();
    struct Record {
        int32_t idx;
        bool bought;
        int32_t stage;
    };
    struct Case {
        const char* what;
        std::vector<Record> records;
        int64_t money;
        bool on;
    };
    // Costs come from the table: 100 for upgrade 1 and 300 for upgrade 2 on stage 1. With upgrade
    // 1 bought, 299 buys nothing and 300 buys upgrade 2. The stage 2 record costs 5 although the
    // current stage is still 1, where the same index would cost 100.
    const Case cases[] = {
        {"one short of the cost", {{1, false, 1}}, 99, false},
        {"exactly the cost", {{1, false, 1}}, 100, true},
        {"the cheap one is bought", {{1, true, 1}, {2, false, 1}}, 299, false},
        {"a dearer one is affordable", {{1, true, 1}, {2, false, 1}}, 300, true},
        {"no row for the record", {{9, false, 1}}, 1000000, false},
        {"the record's own stage prices it", {{1, false, 2}}, 5, true},
        {"no records", {}, 1000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode().GetUpgradeGroupData().StageUpgradeCollectionList.Clear();
        for (const Record& r : c.records) AddUpgrade(r.idx, r.bought, r.stage);
        SetMoney(c.money);
        // Asking for the category directly keeps each case independent of whether the balance
        // differs from the previous case.
        notes.UpdateNotification(Category::UpgradePopup);
        EXPECT_EQ(On(Category::UpgradePopup), c.on);
    }
}

// With nothing left to buy, the dot lights in the very money change that reaches next_stage_money.
TEST_F(RedDotRules, StageClearLightsExactlyAtTheNextStageMoney) {
    EverythingBought();
    SetMoney(kNextStageMoney - 1);
    notes.Create();
    EXPECT_FALSE(On(Category::StageClear));
    SetMoney(kNextStageMoney);
    EXPECT_TRUE(On(Category::StageClear));
    // Falling back to 999 puts the dot out again: the rule is worked out afresh from the current
    // balance and does not latch.
    SetMoney(kNextStageMoney - 1);
    EXPECT_FALSE(On(Category::StageClear));
}

TEST_F(RedDotRules, StageClearStaysOffWhileAnythingIsLeft) {
    struct Case {
        const char* what;
        bool upgradeLeft;
        std::vector<std::pair<int32_t, int32_t>> foods;  // fish, level
        int32_t stage;
        bool on;
    };
    // Fish 1 tops out at level 3 and fish 2 at level 2 on stage 1. The {5, 3} case has as many
    // food records as the stage has foods, yet fish 2 is missing, so comparing counts would not be
    // enough.
    const Case cases[] = {
        {"nothing left", false, {{1, 3}, {2, 2}}, 1, true},
        {"an upgrade is not bought", true, {{1, 3}, {2, 2}}, 1, false},
        {"a food is below its highest level", false, {{1, 3}, {2, 1}}, 1, false},
        {"a food of the stage has no level record", false, {{1, 3}}, 1, false},
        {"another stage's food does not stand in for it", false, {{1, 3}, {5, 3}}, 1, false},
        {"the stage has no StageInfo row", false, {{1, 3}, {2, 2}}, 3, false},
    };
    notes.Create();
    // Added to the amount so that the balances run 100001, 100002 and so on. This test never calls
    // UpdateNotification, so a repeated amount could leave the previous case's result standing.
    int64_t change = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode().GetUpgradeGroupData().StageUpgradeCollectionList.Clear();
        AddUpgrade(1, true);
        AddUpgrade(2, !c.upgradeLeft);
        Mode().GetFishUpgradeDatas().clear();
        for (const auto& [food, level] : c.foods) AddFood(food, level);
        // Records and stage are set before the money, because the money change is what evaluates
        // the rule.
        Stage().StageIdx = c.stage;
        SetMoney(kNextStageMoney * 100 + ++change);  // far above the threshold, and a change every time
        EXPECT_EQ(On(Category::StageClear), c.on);
    }
}

// The upgrade popup marks a purchase bought first and charges it after: the bought flag re-runs only
// StageClear (with the price still in the balance), the payment then re-runs all three.
TEST_F(RedDotRules, BuyingMarksBoughtBeforeTheMoneyIsCharged) {
    AddUpgrade(1, true);
    const std::shared_ptr<UpgradeData> last = AddUpgrade(2, false);
    AddFood(1, 3);
    AddFood(2, 2);
    // 1300 is upgrade 2's price of 300 on top of the 1000 threshold, so paying for it lands
    // exactly on the threshold.
    SetMoney(kNextStageMoney + 300);
    // Create follows AddUpgrade on purpose: only records present at that moment have their bought
    // flag watched.
    notes.Create();
    ASSERT_TRUE(On(Category::UpgradePopup));
    ASSERT_FALSE(On(Category::StageClear));

    // Nothing is left to buy from here on and 1300 is still in the balance, so StageClear can
    // light before the payment.
    last->UpgradeGet();
    EXPECT_TRUE(On(Category::StageClear)) << "re-evaluated at the bought flag, before the charge";
    EXPECT_TRUE(On(Category::UpgradePopup)) << "not re-evaluated until the money changes";
    // The charge is a negative reward: 1300 - 300 = 1000. This money change is what finally puts
    // the popup dot out.
    data.SetReward(1, 1, eng::BigInteger(-300), false);
    EXPECT_FALSE(On(Category::UpgradePopup));
    EXPECT_TRUE(On(Category::StageClear)) << "money is now exactly next_stage_money";
}

// Records made after Create (a new stage's) are followed through the money only.
TEST_F(RedDotRules, ARecordAddedAfterCreateIsFollowedThroughTheMoney) {
    AddFood(1, 3);
    AddFood(2, 2);
    SetMoney(kNextStageMoney);
    notes.Create();
    // Stage 1 also has a row for upgrade 2, but no record of it is made here and the dot still
    // lights at the end. The rule therefore goes by the upgrade records, whereas a food without a
    // record counts as left.
    const std::shared_ptr<UpgradeData> late = AddUpgrade(1, false);
    SetMoney(kNextStageMoney + 1);
    ASSERT_FALSE(On(Category::StageClear));
    late->UpgradeGet();
    EXPECT_FALSE(On(Category::StageClear)) << "no subscription to a later record's flag";
    // One more unit of money is enough: the rule runs again and now finds the flag set at the
    // previous step.
    SetMoney(kNextStageMoney + 2);
    EXPECT_TRUE(On(Category::StageClear));
}

TEST_F(RedDotRules, UpgradeProductLightsForAnOpenAffordableFoodBelowItsTop) {
    notes.Create();
    // The price is asked from FacilitySystem instead of being written down, so the test does not
    // depend on the cost formula. It is read before the loop, while stage 1 is still current.
    const eng::BigInteger cost = facilities.GetFishUpgradeLevelCost(1, 2, &curves);
    // With a cost of zero, the "one short" case would use a negative balance and prove nothing.
    ASSERT_GT(cost, 0);
    const eng::BigInteger plenty(1000000);
    struct Case {
        const char* what;
        int32_t stage, fish, level;
        bool roomOpen;
        eng::BigInteger money;
        bool on;
    };
    // Level 3 is the top for fish 1 on stage 1 but not on stage 2, where its curve goes to 4, so
    // the same record gives opposite results. Fish 5 fails for two different reasons: no curve on
    // stage 1, and no FishInfo row on stage 2.
    const Case cases[] = {
        {"affordable", 1, 1, 2, true, cost, true},
        {"one short", 1, 1, 2, true, cost - 1, false},
        {"its fish room is closed", 1, 1, 2, false, plenty, false},
        {"at its highest level", 1, 1, 3, true, plenty, false},
        {"no curve on this stage", 1, 5, 1, true, plenty, false},
        {"no FishInfo row, so no fish room", 2, 5, 1, true, plenty, false},
        {"the same food on a stage of its own curve", 2, 1, 3, true, plenty, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage().StageIdx = c.stage;
        Mode().GetFishUpgradeDatas().clear();
        AddFood(c.fish, c.level);
        // Written in every case, so the closed room of one case does not carry over into the next.
        Stage().FindFacilityData(kFishRoom1)->IsOpen = c.roomOpen;
        Mode().SetMoney(c.money);
        // Needed here, because the last five cases share the same balance and setting it again is
        // no change that would run the rule.
        notes.UpdateNotification(Category::UpgradeProduct);
        EXPECT_EQ(On(Category::UpgradeProduct), c.on);
    }
}

// Every food record is looked at until one qualifies.
TEST_F(RedDotRules, UpgradeProductLooksPastFoodsThatDoNotQualify) {
    notes.Create();
    AddFood(5, 1);  // no curve on stage 1
    AddFood(1, 3);  // at its top
    // The one food that qualifies is added last, so stopping at the first unsuitable record would
    // leave the dot off.
    AddFood(2, 1);
    const eng::BigInteger cost = facilities.GetFishUpgradeLevelCost(2, 1, &curves);
    ASSERT_GT(cost, 0);
    Mode().SetMoney(cost);
    EXPECT_TRUE(On(Category::UpgradeProduct));
    Stage().FindFacilityData(kFishRoom2)->IsOpen = false;
    // Closing the room triggers nothing, so the balance has to move for the rule to notice. A far
    // larger amount also rules out the price as the reason.
    Mode().SetMoney(cost * 1000);
    EXPECT_FALSE(On(Category::UpgradeProduct)) << "a closed fish room never lights it, whatever the money";
}

}  // namespace
