// The upgrade popup's food tab on stage 1 of the real game: which foods are listed, their prices and
// values, the button that follows the money, the level-up (paid, raised, saved), the cash milestone every
// value_count levels, the highest level, and buying level after level by holding the button.
//
// Stage 1's curves (assets/Tables/FacilityUpgrade.json): food 1 costs 10 at level 1 and 10 + 10 * (L - 1)
// * 25 / 100 below level 10 (12 at 2, 15 at 3, 17 at 4, 20 at 5); food 2 costs 16 at level 1; every food
// has value_count 10 and tops out at level 20; food f shows when facility openfacilitycheck (1, 2, 5, 6
// for foods 1 to 4) is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Game/Effect/GoodEffect.h"
#include "Game/Shell/CameraInputKit.h"
#include "Game/UI/Component/ButtonPressed.h"
#include "Game/UI/Popup/UpgradePopupKit.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Drives the upgrade popup's food rows in a booted game and compares what they show with the game
// data behind them. Each test sets facilities, levels and money first and then opens the popup,
// because the opening decides which foods are listed, while later money changes still reach rows
// already on screen. Levels are bought by a simulated tap, by calling the row's click handler
// directly, or by a finger held on the button. gtest builds a new fixture for each test, so levels
// and money do not carry over.
class PopupUpgradeFoods : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against a game that
        // did not boot.
        ASSERT_TRUE(booted.booted);
        // Set before any popup opens, since the tests compare English texts such as "Red snapper".
        popup.Data().Language = Config::Language::en;
    }

    testing_support::Harness& H() { return booted.H(); }
    static std::string Text(const eng::Ref<eng::ui::Text>& text) { return text ? text->GetText() : "<none>"; }
    // Keeps the order of the rows, so comparing the result checks the listing order as well as
    // which foods are present.
    static std::vector<int32_t> Foods(const std::vector<UpgradeFacilityComponent*>& rows) {
        std::vector<int32_t> foods;
        for (const UpgradeFacilityComponent* row : rows) foods.push_back(row->FishIdx);
        return foods;
    }
    static bool Pressable(const UpgradeFacilityComponent* row) { return row->UpgradeBtn->Interactable(); }
    static bool AnEffectFlies() { return eng::SceneObject::FindObjectOfType<GoodEffect>(true) != nullptr; }

    // Must stay declared before popup: members are constructed in declaration order, and popup's
    // initializer takes booted.game.
    camera_test::Booted booted;
    upgrade_test::Popup popup{booted.game};
};

TEST_F(PopupUpgradeFoods, OpenFoodsAreListedInTableOrderWithTheirPricesAndValues) {
    // Facilities 1 and 5 unlock foods 1 and 3, hence the two rows expected from Open(2).
    popup.OpenFacility(1);
    popup.OpenFacility(5);
    popup.Food(1)->Level = 5;
    PopupUpgrade* screen = popup.Open(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentTab, PopupUpgrade::TabType::ProductTab);
    std::vector<UpgradeFacilityComponent*> rows = popup.FoodRows();
    EXPECT_EQ(Foods(rows), (std::vector<int32_t>{1, 3}))
        << "food 2 waits for facility 2, food 4 for facility 6";
    EXPECT_EQ(Text(rows[0]->LevelText), "Lv.5");
    // At level 5 the price is 10 + 10 * 4 * 25 / 100 = 20.
    EXPECT_EQ(Text(rows[0]->CurCostValueText), "20");
    EXPECT_EQ(Text(rows[0]->FishNameText), "Red snapper");
    FacilitySystem& facilities = booted.game.Root()->FacilitySystem();
    // The expected values come from the facility system: the current level 5 on one side, the next
    // level 6 on the other.
    EXPECT_EQ(Text(rows[0]->BefroreValueText), facilities.GetFishCurSellProductValue(1, 5).ToString());
    EXPECT_EQ(Text(rows[0]->AfterValueText), facilities.GetFishCurSellProductValue(1, 6).ToString());
    EXPECT_EQ(Text(rows[0]->MiddleSliderValueText), "5/10");
    EXPECT_FLOAT_EQ(rows[0]->MiddleSlider->Value(), 0.5f);
    EXPECT_EQ(Text(rows[1]->CurCostValueText), "45");

    // A facility opened since: its food is listed from the next opening on, in its table place.
    popup.OpenFacility(2);
    // The list is fixed while the popup is up; food 2 must not appear before the reopening below.
    EXPECT_EQ(Foods(popup.FoodRows()), (std::vector<int32_t>{1, 3}));
    popup.Close();
    ASSERT_NE(popup.Open(3), nullptr);
    EXPECT_EQ(Foods(popup.FoodRows()), (std::vector<int32_t>{1, 2, 3}));
    // Two rows from the first opening plus one new one; building every row afresh would leave five
    // in the cache.
    EXPECT_EQ(popup.Screen()->ProductComponentGroup->CachedComponents().size(), 3u) << "rows are reused";
}

TEST_F(PopupUpgradeFoods, TheButtonFollowsTheMoneyAndALevelUpPaysRaisesAndRequestsASave) {
    popup.OpenFacility(1);
    popup.OpenFacility(2);
    // Lies between the two prices, so one button must be on and the other off.
    popup.SetMoney(15);
    ASSERT_NE(popup.Open(2), nullptr);
    std::vector<UpgradeFacilityComponent*> rows = popup.FoodRows();
    EXPECT_TRUE(Pressable(rows[0])) << "10 of 15";
    EXPECT_FALSE(Pressable(rows[1])) << "16 of 15";
    // Exactly the price of food 2: money equal to the cost is enough.
    popup.SetMoney(16);
    EXPECT_TRUE(Pressable(rows[1])) << "the rows follow the money while shown";
    popup.Data().SyncHUDCurrency(-1);

    // Removed before the tap, so that a file found afterwards can only have been written since.
    std::filesystem::remove(booted.game.SavePath());
    H().Tap(rows[0]->UpgradeBtn->GetSceneObject());
    EXPECT_EQ(popup.Food(1)->Level, 2);
    // 16 minus the level-1 price of 10.
    EXPECT_EQ(popup.Money(), 6);
    EXPECT_EQ(popup.Data().HUDMoney.Value(), eng::BigInteger(6)) << "the HUD's money follows the payment";
    EXPECT_EQ(Text(popup.Screen()->CurrencyTop->MoneyText), "6");
    EXPECT_EQ(Text(rows[0]->LevelText), "Lv.2");
    EXPECT_EQ(Text(rows[0]->CurCostValueText), "12");
    EXPECT_FALSE(Pressable(rows[0])) << "12 of 6";
    EXPECT_FALSE(Pressable(rows[1]));
    // The save is looked for after a short run, not right after the tap.
    H().RunSeconds(0.4);
    EXPECT_TRUE(std::filesystem::exists(booted.game.SavePath())) << "the level-up requested a save";

    // Tapped again without the money: nothing.
    H().Tap(rows[0]->UpgradeBtn->GetSceneObject());
    EXPECT_EQ(popup.Food(1)->Level, 2);
    EXPECT_EQ(popup.Money(), 6);
}

TEST_F(PopupUpgradeFoods, EveryTenthLevelGrantsOneCashThatLandsOnThePopup) {
    popup.OpenFacility(1);
    // One below the milestone. The price here is 10 + 10 * 8 * 25 / 100 = 30, so 1000 is ample.
    popup.Food(1)->Level = 9;
    popup.SetMoney(1000);
    popup.Data().Cash.SetValue(4);
    // Brings the HUD mirror to 4 before the purchase, so its lag behind the credited 5 can be seen
    // below.
    popup.Data().SyncHUDCurrency(-1);
    ASSERT_NE(popup.Open(1), nullptr);
    UpgradeFacilityComponent* row = popup.FoodRows()[0];
    const eng::Ref<eng::ui::Text> cashText = popup.Screen()->CurrencyTop->CashText;
    EXPECT_EQ(Text(row->MiddleSliderValueText), "9/10");

    row->OnClickUpgrade();  // 9 -> 10
    EXPECT_EQ(popup.Data().Cash.Value(), 5) << "credited at once";
    EXPECT_EQ(popup.Data().HUDCash.Value(), 4) << "the mirror waits for the landing";
    // Progress is counted within the current ten levels, so level 10 starts again at 0 instead of
    // showing 10/10.
    EXPECT_EQ(Text(row->MiddleSliderValueText), "0/10");
    EXPECT_FLOAT_EQ(row->MiddleSlider->Value(), 0.f);
    H().RunFrames(3);
    EXPECT_TRUE(AnEffectFlies());
    EXPECT_EQ(Text(cashText), "4");
    // Long enough for the whole flight; the text may change only once the gem arrives.
    H().RunSeconds(2.1);
    EXPECT_EQ(Text(cashText), "5") << "the gem has landed on the popup's cash icon";

    row->OnClickUpgrade();  // 10 -> 11
    EXPECT_EQ(popup.Food(1)->Level, 11);
    EXPECT_EQ(popup.Data().Cash.Value(), 5);
    // By now the first gem has had 3.3 seconds to disappear, while one launched by this second
    // click would still be flying and be found.
    H().RunSeconds(1.2);
    EXPECT_FALSE(AnEffectFlies()) << "no milestone, no gem (the first one is gone)";
}

TEST_F(PopupUpgradeFoods, TheHighestLevelShowsMaxAndCannotBePressed) {
    popup.OpenFacility(1);
    popup.Food(1)->Level = 20;
    // Far more than any level-up here needs, so the disabled button must come from the level and
    // not from the money.
    popup.SetMoney(1000000);
    ASSERT_NE(popup.Open(1), nullptr);
    UpgradeFacilityComponent* row = popup.FoodRows()[0];
    EXPECT_TRUE(row->IsMaxLevel);
    EXPECT_EQ(Text(row->LevelText), "Lv.MAX");
    EXPECT_EQ(Text(row->CurCostValueText), "MAX");
    EXPECT_EQ(Text(row->MiddleSliderValueText), "MAX");
    EXPECT_FLOAT_EQ(row->MiddleSlider->Value(), 1.f);
    EXPECT_FALSE(row->ButtonCurrencyObj->ActiveSelf()) << "no price coin";
    EXPECT_FALSE(row->CashImg->GetSceneObject().ActiveSelf()) << "no gem to earn";
    EXPECT_FALSE(Pressable(row));
    EXPECT_EQ(row->OpacityRoot->AnchoredPosition().y, -20.f);
    // Calling the handler directly bypasses the disabled button, so this checks that the level-up
    // itself refuses at the top level.
    row->OnClickUpgrade();
    EXPECT_EQ(popup.Food(1)->Level, 20);
    EXPECT_EQ(popup.Money(), 1000000);
}

// Money for three levels (10 + 12 + 15) and a little: held, the button buys them one after another, then
// turns off for the fourth (17) and the hold ends.
TEST_F(PopupUpgradeFoods, HoldingTheButtonBuysLevelAfterLevelUntilTheMoneyRunsShort) {
    popup.OpenFacility(1);
    // 42 - (10 + 12 + 15) leaves 5, short of the 17 asked at level 4.
    popup.SetMoney(42);
    ASSERT_NE(popup.Open(1), nullptr);
    UpgradeFacilityComponent* row = popup.FoodRows()[0];
    ButtonPressed* button = row->UpgradeBtn.Get();
    // The finger stays down until End below, so all the purchases in between come from one press.
    H().Fingers().Begin(0, testing_support::Harness::ScreenCentre(button->GetSceneObject()));
    H().RunSeconds(3.0);
    EXPECT_EQ(popup.Food(1)->Level, 4);
    EXPECT_EQ(popup.Money(), 5);
    EXPECT_FALSE(button->Interactable());
    // Checked while the finger is still down: the button must drop the hold by itself, without
    // waiting for the release.
    EXPECT_FALSE(button->pressed) << "the hold ended when the money ran short";
    H().Fingers().End(0);
    // Gives the release a frame to be processed, so a click counted on finger-up would show in the
    // level.
    H().RunFrames(1);
    EXPECT_EQ(popup.Food(1)->Level, 4) << "the release adds nothing";
}

}  // namespace
