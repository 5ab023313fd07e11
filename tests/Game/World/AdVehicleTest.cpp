// The ad vehicle on a small stage: its appearance at a vehicle point after ad_vehicle_show_time ticks,
// its stay, the offer that opens once per stop on it, the ride it sells, and what becomes of it when the
// stage goes.
#include <gtest/gtest.h>

#include "AdVehicleWorldKit.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using vehicle_test::kPrice;
using vehicle_test::kRide;
using vehicle_test::kShowTime;
using vehicle_test::kStay;
using vehicle_test::VehicleWorld;
using State = OtterBase::OtterState;

float Distance2D(eng::Vec3 a, eng::Vec3 b) {
    return eng::Vec2::Distance({a.x, a.y}, {b.x, b.y});
}

TEST_F(VehicleWorld, AppearsAtAVehiclePointAfterShowTimeTicksWithItsNoticeBubbleAndBonus) {
    Tick(kShowTime - 1);
    game.H().RunFrames(3);
    EXPECT_EQ(Vehicle(), nullptr);
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
    Tick();
    EXPECT_TRUE(Vehicles().IsShowAdVehicle);
    ASSERT_TRUE(game.H().RunUntil(
        [&] { return VehicleShown() && Vehicle()->BubbleUI.Get() && Vehicle()->VehicleTextUI.Get(); }, 30));
    const eng::Vec3 at = Vehicle()->GetTransform().Position();
    const bool atAPoint = Distance2D(at, stage->AdVehicleTrList[0]->GetTransform().Position()) < 1e-4f ||
                          Distance2D(at, stage->AdVehicleTrList[1]->GetTransform().Position()) < 1e-4f;
    EXPECT_TRUE(atAPoint) << at.x << ", " << at.y;
    EXPECT_EQ(Vehicle()->ActiveTime, kStay);

    const auto notices = VehicleNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->Target.Get(), &Vehicle()->GetSceneObject());

    VehicleBubbleUI* bubble = Vehicle()->BubbleUI.Get();
    VehicleUI* label = Vehicle()->VehicleTextUI.Get();
    EXPECT_TRUE(bubble->GetSceneObject().ActiveSelf());
    EXPECT_EQ(bubble->Target(), &Vehicle()->VehicleBubbleTr->GetTransform());
    EXPECT_TRUE(label->GetSceneObject().ActiveSelf());
    EXPECT_EQ(label->Target(), &Vehicle()->VehicleTr->GetTransform());
    EXPECT_EQ(label->VehicleBuffText->GetText(), "↑50%") << "VehicleInfo row 1";
}

// The stay is counted on the tick: at 0 the vehicle goes with its notice and bubble, and the next one
// comes a full count later, the same object at a newly drawn point.
TEST_F(VehicleWorld, ItsStayEndsAfterAdVehicleTimeTicksAndTheNextReusesIt) {
    TickUntilShown();
    AdVehicleComponent* first = Vehicle();
    VehicleBubbleUI* bubble = first->BubbleUI.Get();
    VehicleUI* label = first->VehicleTextUI.Get();
    Tick(kStay - 1);
    EXPECT_TRUE(VehicleShown());
    EXPECT_EQ(first->ActiveTime, 1);
    Tick();
    EXPECT_FALSE(VehicleShown());
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
    EXPECT_EQ(Vehicles().AdVehicleShowTime, 0);
    EXPECT_TRUE(VehicleNotices().empty());
    EXPECT_FALSE(bubble->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(label->GetSceneObject().ActiveSelf());

    Tick(kShowTime - 1);
    EXPECT_FALSE(VehicleShown());
    Tick();
    ASSERT_TRUE(VehicleShown());
    EXPECT_EQ(Vehicle(), first);
    EXPECT_EQ(first->BubbleUI.Get(), bubble);
    EXPECT_EQ(first->VehicleTextUI.Get(), label);
    EXPECT_TRUE(bubble->GetSceneObject().ActiveSelf());
    EXPECT_EQ(label->VehicleBuffText->GetText(), "↑50%");
    EXPECT_EQ(first->ActiveTime, kStay);
    EXPECT_EQ(VehicleNotices().size(), 1u);
}

TEST_F(VehicleWorld, AStayOfNoLengthNeverShowsTheVehicle) {
    Vehicles().ad_vehicle_time = 0;
    Tick(kShowTime * 3);
    game.H().RunFrames(5);
    EXPECT_EQ(Vehicle(), nullptr);
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
    EXPECT_TRUE(VehicleNotices().empty());
}

TEST_F(VehicleWorld, WhileLockedNoVehicleComes) {
    game.Mode().GetStageData().FindFacilityData(vehicle_test::kUnlockFacility)->IsOpen = false;
    Tick(kShowTime * 3);
    game.H().RunFrames(5);
    EXPECT_EQ(Vehicle(), nullptr);
    EXPECT_EQ(Vehicles().AdVehicleShowTime, 0);
}

// Walking across opens nothing; stopping on it opens the offer once, however often the otter stops and
// moves again without leaving; leaving and coming back allows it again.
TEST_F(VehicleWorld, TheOfferOpensOncePerStopOnTheVehicle) {
    TickUntilShown();
    StandOnVehicle(State::Move);
    EXPECT_EQ(Vehicle()->TargetObj.Get(), player);
    EXPECT_FALSE(Vehicle()->IsOpenPopup);
    EXPECT_EQ(Popup(), nullptr) << "walking across opens nothing";

    player->ChangeState(State::Wait);
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    EXPECT_TRUE(Vehicle()->IsOpenPopup);
    EXPECT_EQ(Popup()->MinuteText->GetText(), ProjectUtility::GetTimeStringFormattingShort(kRide));
    EXPECT_EQ(Popup()->CostText->GetText(), std::to_string(kPrice));
    EXPECT_NE(Popup()->BuffValueText->GetText(), "template") << "the bonus of row 1";

    // The offer is put aside by hand (not closed): moving and stopping again on the spot opens nothing.
    Popup()->GetSceneObject().SetActive(false);
    player->ChangeState(State::Move);
    game.H().RunFrames(2);
    player->ChangeState(State::Idle);
    game.H().RunFrames(5);
    EXPECT_FALSE(PopupOpen());

    StepAway();
    EXPECT_EQ(Vehicle()->TargetObj.Get(), nullptr);
    EXPECT_FALSE(Vehicle()->IsOpenPopup);
    StandOnVehicle(State::Idle);
    EXPECT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10)) << "a new stop, a new offer";
}

// The stay waits while the offer is open, so the vehicle does not drive off under the player.
TEST_F(VehicleWorld, TheStayWaitsWhileTheOfferIsOpen) {
    TickUntilShown();
    StandOnVehicle();
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    Tick(kStay * 2);
    EXPECT_TRUE(VehicleShown());
    EXPECT_EQ(Vehicle()->ActiveTime, kStay);
}

TEST_F(VehicleWorld, ClosingTheOfferWithoutARideHidesTheVehicleAndRestartsTheCount) {
    TickUntilShown();
    StandOnVehicle();
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    Popup()->closeBtn->Click();
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(VehicleShown());
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
    EXPECT_EQ(Vehicles().AdVehicleShowTime, 0);
    EXPECT_TRUE(VehicleNotices().empty());
    EXPECT_FALSE(Vehicles().IsAdEquipVehicle);
    Tick(kShowTime);
    EXPECT_TRUE(VehicleShown()) << "a full count later";
}

// Paying exactly the price leaves no cash; the ride speeds the player up for ad_ride_time ticks, and the
// tick that ends it counts toward the next vehicle.
TEST_F(VehicleWorld, ARideBoughtWithCashSpeedsThePlayerUpForItsTime) {
    game.Data().Cash.SetValue(kPrice);
    const float walking = player->PlayerSpeed;
    TickUntilShown();
    StandOnVehicle();
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    Popup()->CashBtn->Click();
    EXPECT_EQ(game.Data().Cash.Value(), 0);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(VehicleShown());
    EXPECT_TRUE(VehicleNotices().empty());
    EXPECT_TRUE(Vehicles().IsAdEquipVehicle);
    EXPECT_EQ(game.Mode().GetPlayerData().VehiclePropertyIdx.Value(), 1);
    EXPECT_FLOAT_EQ(player->PlayerSpeed, walking * 1.5f) << "buff_value 50 of the base speed";

    Tick(kRide - 1);
    EXPECT_TRUE(Vehicles().IsAdEquipVehicle);
    EXPECT_EQ(Vehicles().AdVehicleShowTime, 0);
    Tick();
    EXPECT_FALSE(Vehicles().IsAdEquipVehicle);
    EXPECT_EQ(game.Mode().GetPlayerData().VehiclePropertyIdx.Value(), 0);
    EXPECT_FLOAT_EQ(player->PlayerSpeed, walking);
    EXPECT_EQ(Vehicles().AdVehicleShowTime, 1);
}

TEST_F(VehicleWorld, TooLittleCashBuysNothingAndTheOfferStaysOpen) {
    game.Data().Cash.SetValue(kPrice - 1);
    TickUntilShown();
    StandOnVehicle();
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    Popup()->CashBtn->Click();
    EXPECT_EQ(game.Data().Cash.Value(), kPrice - 1);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(VehicleShown());
    EXPECT_FALSE(Vehicles().IsAdEquipVehicle);
}

// The ad button closes the offer first; the ride starts with the reward (at once when no ad is ready).
TEST_F(VehicleWorld, TheAdButtonStartsTheRideWithTheReward) {
    TickUntilShown();
    StandOnVehicle();
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    Popup()->AdBtn->Click();
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(VehicleShown());
    ASSERT_TRUE(game.H().RunUntil([&] { return Vehicles().IsAdEquipVehicle; }, 60 * 10));
    EXPECT_EQ(game.Mode().GetPlayerData().VehiclePropertyIdx.Value(), 1);
    EXPECT_EQ(Vehicles().AdVehiceTimeProperty.Value(), kRide);
}

// The stage goes (a next-stage move): the vehicle, its bubble and label and its notice go with it, the
// appearance is counted for afresh, and later ticks touch nothing of the old stage.
TEST_F(VehicleWorld, LeavingTheStageTakesTheVehicleAndItsNoticeAway) {
    TickUntilShown();
    StandOnVehicle();
    ASSERT_TRUE(game.H().RunUntil([&] { return PopupOpen(); }, 10));
    eng::Ref<AdVehicleComponent> vehicle(Vehicle());
    eng::Ref<VehicleBubbleUI> bubble(Vehicle()->BubbleUI.Get());
    eng::Ref<VehicleUI> label(Vehicle()->VehicleTextUI.Get());
    const std::shared_ptr<NoticeData> notice = VehicleNotices().at(0);
    game.Root()->InGameSystem().NextGameStage(false);
    ASSERT_TRUE(game.H().RunUntil([&] { return vehicle.Get() == nullptr; }, 120));
    game.H().RunFrames(2);
    EXPECT_EQ(bubble.Get(), nullptr);
    EXPECT_EQ(label.Get(), nullptr);
    EXPECT_EQ(notice->Target.Get(), nullptr) << "a weak handle";
    EXPECT_TRUE(VehicleNotices().empty());
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
    EXPECT_EQ(Vehicles().AdVehicleShowTime, 0);
    // The offer, still open on the new stage, closes without a vehicle to take away.
    Popup()->closeBtn->Click();
    EXPECT_FALSE(PopupOpen());
    // The count starts again on the new stage, which shows a vehicle of its own.
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Stage() != nullptr; }, 120)) << "the new stage arrives";
    Tick(kShowTime);
    EXPECT_TRUE(game.H().RunUntil([&] { return game.Stage() && VehicleShownOn(*game.Stage()); }, 30));
}

// A stage that goes while the vehicle's template is on its way gets nothing: no vehicle, no notice.
TEST_F(VehicleWorld, AVehicleStillLoadingWhenItsStageGoesIsNeverBuilt) {
    eng::Assets::SetLatencyFrames(30);
    Tick(kShowTime);
    ASSERT_TRUE(Vehicles().IsShowAdVehicle);
    stage->GetSceneObject().Destroy();
    game.H().RunFrames(40);
    eng::Assets::SetLatencyFrames(1);
    EXPECT_EQ(eng::SceneObject::FindObjectOfType<AdVehicleComponent>(true), nullptr);
    EXPECT_TRUE(VehicleNotices().empty());
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
}

class VehicleWorldWithoutPopup : public VehicleWorld {
  protected:
    VehicleWorldWithoutPopup() : VehicleWorld({.popup = vehicle_test::PopupTemplate::Missing}) {}
};

// Without its popup's template, opening it is logged and the vehicle waits out its stay.
TEST_F(VehicleWorldWithoutPopup, AMissingPopupIsLoggedAndTheVehicleLeavesAtTheEndOfItsStay) {
    TickUntilShown();
    StandOnVehicle();
    game.H().RunFrames(5);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "failed to load the template of PopupVehicle"));
    StepAway();
    Tick(kStay);
    EXPECT_FALSE(VehicleShown());
    EXPECT_FALSE(Vehicles().IsShowAdVehicle);
}

}  // namespace
