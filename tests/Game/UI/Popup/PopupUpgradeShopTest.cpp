// The upgrade popup's shop tab and tabs on stage 1 of the real game: the one-time upgrades not bought
// yet, each bought once (paid, applied, saved, its row hidden), the all-bought marker at the next
// opening, the tab shown (the guidance's, the opener's choice, a tapped tab), and no payment once the
// popup's close has started.
//
// Stage 1's first upgrades (assets/Tables/UpgradeInfo.json): 1 "More customers" for 40, 2 for 120; 13 in
// all.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Game/Data/UpgradeData.h"
#include "Game/Shell/CameraInputKit.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/UI/Component/ButtonPressed.h"
#include "Game/UI/Popup/UpgradePopupKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

class PopupUpgradeShop : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(booted.booted);
        popup.Data().Language = Config::Language::en;
    }

    testing_support::Harness& H() { return booted.H(); }
    eng::rx::Collection<std::shared_ptr<UpgradeData>>& Upgrades() {
        return popup.Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
    }
    std::vector<int32_t> Listed() {
        std::vector<int32_t> upgrades;
        for (const UpgradeComponent* row : popup.UpgradeRows()) upgrades.push_back(row->UpgradeIdx);
        return upgrades;
    }
    // Opens on the shop tab, as the next-stage popup's go-to button does: Init, then the tab.
    PopupUpgrade* OpenShop(int rows) {
        return popup.Open(rows, [](PopupUpgrade* p) {
            p->Init();
            p->OnClickFacility();
        });
    }

    camera_test::Booted booted;
    upgrade_test::Popup popup{booted.game};
};

TEST_F(PopupUpgradeShop, UnboughtUpgradesAreListedAndEachIsBoughtOnce) {
    popup.SetMoney(100);
    PopupUpgrade* screen = OpenShop(13);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentTab, PopupUpgrade::TabType::FacilityTab) << "the opener's tab after Init";
    EXPECT_TRUE(screen->FacilityRoot->ActiveSelf());
    EXPECT_FALSE(screen->ProductRoot->ActiveSelf());
    EXPECT_TRUE(screen->TabToggles[1]->IsOn());
    std::vector<UpgradeComponent*> rows = popup.UpgradeRows();
    ASSERT_EQ(Listed(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(rows[0]->UpgradeNameText->GetText(), "More customers");
    EXPECT_EQ(rows[0]->DescText->GetText(), "+1 customer");
    EXPECT_EQ(rows[0]->CostText->GetText(), "40");
    EXPECT_EQ(rows[7]->UpgradeNameText->GetText(), "Faster Red snapper fishing")
        << "names the fish room's food";
    EXPECT_TRUE(rows[0]->UpgradeBtn->Interactable());
    EXPECT_FALSE(rows[1]->UpgradeBtn->Interactable()) << "120 of 100";

    const float customers =
        booted.game.Root()->UpgradeSystem().GetUpgradeValue(UpgradeSystem::UpgradeType::AddCustomer, 0);
    std::filesystem::remove(booted.game.SavePath());
    H().Tap(rows[0]->UpgradeBtn->GetSceneObject());
    EXPECT_TRUE(Upgrades()[0]->IsBuyCheckProperty.Value());
    EXPECT_EQ(popup.Money(), 60);
    EXPECT_FLOAT_EQ(
        booted.game.Root()->UpgradeSystem().GetUpgradeValue(UpgradeSystem::UpgradeType::AddCustomer, 0),
        customers + 1.f);
    EXPECT_FALSE(rows[0]->GetSceneObject().ActiveSelf()) << "a bought upgrade leaves the list";
    EXPECT_EQ(booted.game.Root()->NaviSystem().CurNaviOnType, NaviSystem::NaviType::CloseUpgradeBtn);
    H().RunSeconds(0.4);
    EXPECT_TRUE(std::filesystem::exists(booted.game.SavePath())) << "the purchase requested a save";

    // Bought is bought: another click on the hidden row pays nothing.
    rows[0]->OnClickBtn();
    EXPECT_EQ(popup.Money(), 60);
    // Reopened: the bought one is not listed, its row object is reused.
    popup.Close();
    ASSERT_NE(OpenShop(12), nullptr);
    EXPECT_EQ(Listed().front(), 2);
    EXPECT_EQ(popup.Screen()->CachedComponents().size(), 13u);
}

TEST_F(PopupUpgradeShop, TheAllBoughtMarkerShowsFromTheOpeningAfterTheLastPurchase) {
    for (size_t i = 0; i + 1 < Upgrades().Count(); ++i) Upgrades()[i]->UpgradeGet();
    popup.SetMoney(1000000);
    PopupUpgrade* screen = OpenShop(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->EndGroupObj->ActiveSelf());
    popup.UpgradeRows()[0]->OnClickBtn();
    EXPECT_TRUE(popup.UpgradeRows().empty());
    EXPECT_FALSE(screen->EndGroupObj->ActiveSelf()) << "not while this opening lasts";
    popup.Close();
    ASSERT_NE(OpenShop(0), nullptr);
    EXPECT_TRUE(screen->EndGroupObj->ActiveSelf());
}

// A double tap on the way out: the first tap closes, the second lands on a row while the popup is
// animating away, and pays nothing, on either tab.
TEST_F(PopupUpgradeShop, NothingIsPaidOnceTheCloseHasStarted) {
    popup.OpenFacility(1);
    popup.SetMoney(1000);
    PopupUpgrade* screen = popup.Open(1);
    ASSERT_NE(screen, nullptr);
    const eng::Vec2 levelUp =
        testing_support::Harness::ScreenCentre(popup.FoodRows()[0]->UpgradeBtn->GetSceneObject());
    H().Tap(screen->closeBtn->GetSceneObject());
    ASSERT_TRUE(screen->IsHiding());
    H().Tap(levelUp);
    EXPECT_EQ(popup.Food(1)->Level, 1);
    EXPECT_EQ(popup.Money(), 1000);
    H().RunSeconds(0.5);

    screen = OpenShop(13);
    ASSERT_NE(screen, nullptr);
    const eng::Vec2 buy =
        testing_support::Harness::ScreenCentre(popup.UpgradeRows()[0]->UpgradeBtn->GetSceneObject());
    H().Tap(screen->closeBtn->GetSceneObject());
    ASSERT_TRUE(screen->IsHiding());
    H().Tap(buy);
    EXPECT_FALSE(Upgrades()[0]->IsBuyCheckProperty.Value());
    EXPECT_EQ(popup.Money(), 1000);
}

TEST_F(PopupUpgradeShop, TheGuidanceOpensTheShopTabAndATappedTabIsShown) {
    NaviSystem& navi = booted.game.Root()->NaviSystem();
    navi.IsNaviOn = true;
    PopupUpgrade* screen = popup.Open(13);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentTab, PopupUpgrade::TabType::FacilityTab);
    EXPECT_TRUE(screen->FacilityRoot->ActiveSelf());
    EXPECT_TRUE(screen->TabToggles[1]->IsOn());
    EXPECT_FALSE(screen->TabToggles[0]->IsOn());
    popup.Close();

    navi.IsNaviOn = false;
    ASSERT_NE(popup.Open(0), nullptr);
    EXPECT_EQ(screen->CurrentTab, PopupUpgrade::TabType::ProductTab) << "without the guidance: the food tab";
    EXPECT_TRUE(screen->ProductRoot->ActiveSelf());
    EXPECT_FALSE(screen->FacilityRoot->ActiveSelf());
    EXPECT_TRUE(screen->TabToggles[0]->IsOn());

    H().Tap(screen->TabToggles[1]->GetSceneObject());
    EXPECT_EQ(screen->CurrentTab, PopupUpgrade::TabType::FacilityTab);
    EXPECT_TRUE(screen->FacilityRoot->ActiveSelf());
    EXPECT_FALSE(screen->ProductRoot->ActiveSelf());
    H().Tap(screen->TabToggles[0]->GetSceneObject());
    EXPECT_EQ(screen->CurrentTab, PopupUpgrade::TabType::ProductTab);
    EXPECT_TRUE(screen->ProductRoot->ActiveSelf());
}

}  // namespace

namespace {

// Each tab wears the red dot of its list: the shop tab while a one-time upgrade is affordable.
TEST_F(PopupUpgradeShop, TheShopTabShowsTheRedDotWhileAnUpgradeIsAffordable) {
    popup.SetMoney(0);
    PopupUpgrade* screen = OpenShop(13);
    ASSERT_NE(screen, nullptr);
    const eng::SceneObject* dot =
        testing_support::Harness::FindObject(screen->GetSceneObject(), "Panel/Tabs/Shop/RedDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->ActiveSelf());
    popup.SetMoney(40);  // "More customers"
    EXPECT_TRUE(dot->ActiveSelf());
}

}  // namespace
