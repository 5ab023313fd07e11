// The vehicle offer with the game's own popup on a small stage (vehicle_test::VehicleWorld): a double
// tap on the cash button pays once; an ad that fails to show still gives the ride the offer was given up
// for; the offer shows the ride's length, price and bonus.
#include <gtest/gtest.h>

#include <string>

#include "Game/Shell/AdManager.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"
#include "Game/World/AdVehicleWorldKit.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/ui/Text.h"

namespace {

using small_popup_test::Booted;
using vehicle_test::kPrice;
using vehicle_test::kRide;
using vehicle_test::PopupTemplate;
using vehicle_test::VehicleWorld;

class ShippedOffer : public VehicleWorld {
  protected:
    explicit ShippedOffer(std::string adNetwork = R"({"fillRate": 1.0})")
        : VehicleWorld({.popup = PopupTemplate::Shipped, .adNetwork = std::move(adNetwork)}) {}

    void SetUp() override {
        game.H().Input();
        VehicleWorld::SetUp();
    }

    // The vehicle comes, the idle player stands on it, and the offer finishes its show.
    PopupVehicle* Offer() {
        TickUntilShown();
        StandOnVehicle();
        EXPECT_TRUE(game.H().RunUntil([&] { return Booted::IsShown(Popup()); }, 60));
        return Booted::IsShown(Popup()) ? Popup() : nullptr;
    }
};

TEST_F(ShippedOffer, ShowsTheRidesLengthPriceAndBonus) {
    PopupVehicle* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->MinuteText->GetText(), ProjectUtility::GetTimeStringFormattingShort(kRide));
    EXPECT_EQ(offer->CostText->GetText(), std::to_string(kPrice));
    EXPECT_FALSE(offer->BuffValueText->GetText().empty());
}

// The first tap pays and starts the close; the second comes during the hide and does nothing.
TEST_F(ShippedOffer, ADoubleTapOnTheCashButtonPaysOnce) {
    game.Data().Cash.SetValue(kPrice * 2);
    PopupVehicle* offer = Offer();
    ASSERT_NE(offer, nullptr);
    game.H().Tap(offer->CashBtn->GetSceneObject());
    ASSERT_TRUE(offer->IsHiding());
    game.H().Tap(offer->CashBtn->GetSceneObject());
    ASSERT_TRUE(Booted::IsGone(offer) || game.H().RunUntil([&] { return Booted::IsGone(offer); }, 60));
    EXPECT_EQ(game.Data().Cash.Value(), kPrice);
    EXPECT_TRUE(Vehicles().IsAdEquipVehicle);
    EXPECT_EQ(Vehicles().AdVehiceTimeProperty.Value(), kRide);
}

class OfferWithFailingAd : public ShippedOffer {
  protected:
    OfferWithFailingAd() : ShippedOffer(R"({"fillRate": 1.0, "failShowKind": "FailedToShow"})") {}
};

// The ad button gives up the offer (the vehicle leaves with it) before the ad shows; when the ad then
// fails to show, the player still gets the ride, once.
TEST_F(OfferWithFailingAd, AnAdThatFailsToShowStillGivesTheRide) {
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Root()->GetAdManager()->IsRewardAdLoaded(); }, 600));
    PopupVehicle* offer = Offer();
    ASSERT_NE(offer, nullptr);
    game.H().Tap(offer->AdBtn->GetSceneObject());
    EXPECT_FALSE(VehicleShown()) << "the offer is given up for the ad";
    EXPECT_TRUE(VehicleNotices().empty());
    ASSERT_TRUE(game.H().RunUntil([&] { return Vehicles().IsAdEquipVehicle; }, 60));
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "리워드 광고 표시 실패"));
    EXPECT_EQ(game.Mode().GetPlayerData().VehiclePropertyIdx.Value(), 1);
    EXPECT_EQ(Vehicles().AdVehiceTimeProperty.Value(), kRide);
    EXPECT_EQ(game.Data().Cash.Value(), 0) << "nothing paid";
}

}  // namespace
