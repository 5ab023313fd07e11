// The driver's hand on the real game's screens, one finger through the input test driver: it opens the
// upgrade popup from the HUD, buys on both tabs, level after level on every row (scrolling the list to
// the rows below it), until nothing more fits and closes the popup; it answers the ad vehicle's offer with
// the cash ride when the cash covers it and closes it otherwise; it reads the first-play guidance's line,
// which frees the joystick.
#include <gtest/gtest.h>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/Joystick.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "autoplay/EverythingBoughtSave.h"
#include "autoplay/PurchaseRecords.h"
#include "autoplay/ScreenPlayer.h"
#include "autoplay/ScreenReader.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

using autoplay::HeadlessGame;
using autoplay::ScreenPlayer;
using autoplay::ScreenSnapshot;

// A stage with every facility open and every one-time upgrade bought, but for the transport workers
// when `transportBought` is false; no food level bought.
class BoughtStage {
  public:
    BoughtStage(int32_t stage, bool transportBought) {
        HeadlessGame::Settings settings{testing_support::Harness::AssetsDir(), folder.Root(), stage, 1};
        if (autoplay::WriteEverythingBoughtSave(settings, transportBought, &error) !=
            HeadlessGame::Booted::Playable)
            return;
        settings.playSavedGame = true;
        game.emplace(settings);
        playable = game->Boot(&error) == HeadlessGame::Booted::Playable;
    }

    HeadlessGame& Game() { return *game; }
    IUserDataMode& Mode() { return *game->Data()->CurMode(); }
    autoplay::PurchaseRecords Records() {
        return autoplay::ReadPurchaseRecords(Mode(), Quilmar::Tables::Find<Quilmar::UpgradeInfo>(),
                                             Quilmar::Tables::Find<Quilmar::FacilityUpgrade>());
    }
    // One frame with the hand looking at the screens; nothing is kept for an unlock spot.
    void Frame(ScreenPlayer& hand) {
        autoplay::ReadScreens(*game->Root(), screens);
        screens.purse.money = Mode().GetMoney().Value();
        screens.purse.fisherHired = true;
        screens.offers = Records().offers;
        hand.Update(screens, game->Seconds(), true);
        game->RunFrame();
    }

    testing_support::TempFolder folder;  // outlives the game
    std::optional<HeadlessGame> game;
    ScreenSnapshot screens;
    bool playable = false;
    std::string error;
};

TEST(ScreenPlayer, BuysEverythingThatFitsOnBothTabsAndClosesThePopup) {
    // Stage 2 sells five foods: more rows than the popup's list shows at once; and two transport workers.
    BoughtStage stage(2, false);
    ASSERT_TRUE(stage.playable) << stage.error;
    UserDataSystem& data = *stage.Game().Data();
    data.SetReward(1, 1, eng::BigInteger(10'000'000), true);
    const autoplay::PurchaseRecords before = stage.Records();
    ASSERT_EQ(before.offers.size(), 5u + 2u);

    eng::BigInteger paid(0);
    const eng::rx::Subscription payments =
        data.MoneyRewarded.Subscribe([&paid](const eng::BigInteger& amount) {
            if (amount < 0) paid -= amount;
        });
    ScreenPlayer hand(stage.Game().Fingers());
    const double until = stage.Game().Seconds() + 120;
    bool opened = false;
    while (stage.Game().Seconds() < until && !(opened && hand.CurrentStep() == ScreenPlayer::Step::Play)) {
        stage.Frame(hand);
        opened = opened || stage.screens.upgrade.has_value();
    }
    ASSERT_TRUE(opened) << "the HUD's upgrade button was tapped";
    EXPECT_EQ(hand.Trips(), 1);
    const autoplay::PurchaseRecords bought = stage.Records();
    EXPECT_TRUE(bought.offers.empty()) << bought.offers.size() << " offers left";
    EXPECT_EQ(bought.upgradesBought, before.upgradesBought + 2);
    EXPECT_EQ(bought.levelsGained + 2, hand.Taps()) << "one purchase a tap";
    EXPECT_EQ(paid, bought.spent - before.spent) << "each purchase paid its price, nothing else was paid";
    const PopupUpgrade* popup = stage.Game().Root()->UISystem().GetUI<PopupUpgrade>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf()) << "closed once nothing more fits";
}

TEST(ScreenPlayer, TakesTheCashRideWhenTheCashCoversItAndClosesTheOfferOtherwise) {
    BoughtStage stage(1, true);
    ASSERT_TRUE(stage.playable) << stage.error;
    UserDataSystem& data = *stage.Game().Data();
    VehicleSystem& vehicles = stage.Game().Root()->VehicleSystem();
    Quilmar::UISystem& ui = stage.Game().Root()->UISystem();
    ScreenPlayer hand(stage.Game().Fingers());
    for (const bool affordable : {false, true}) {
        SCOPED_TRACE(affordable ? "cash for the ride" : "no cash for it");
        data.Cash.SetValue(affordable ? vehicles.ride_cash_value : vehicles.ride_cash_value - 1);
        const int32_t cashBefore = data.Cash.Value();
        ui.OpenUI<PopupVehicle>([](PopupVehicle* popup) { popup->Init(); });
        const double until = stage.Game().Seconds() + 10;
        bool shown = false;
        while (stage.Game().Seconds() < until) {
            stage.Frame(hand);
            shown = shown || stage.screens.vehicle.has_value();
            if (shown && !stage.screens.vehicle && !hand.Busy()) break;
        }
        ASSERT_TRUE(shown);
        EXPECT_FALSE(stage.screens.vehicle) << "answered";
        EXPECT_EQ(vehicles.IsAdEquipVehicle, affordable);
        EXPECT_EQ(data.Cash.Value(), affordable ? cashBefore - vehicles.ride_cash_value : cashBefore);
    }
    EXPECT_EQ(hand.Rides(), 1);
    EXPECT_EQ(hand.Declined(), 1);
}

TEST(ScreenPlayer, ReadsTheGuidanceLineAndSoFreesTheJoystick) {
    testing_support::TempFolder folder;
    HeadlessGame game({testing_support::Harness::AssetsDir(), folder.Root(), 1, 1});
    std::string error;
    ASSERT_EQ(game.Boot(&error), HeadlessGame::Booted::Playable) << error;
    GameRoot& root = *game.Root();
    const auto lineUp = [&root] {
        const PopupConversation* line = root.UISystem().GetUI<PopupConversation>();
        return line && line->GetSceneObject().ActiveSelf();
    };
    // A first start: the drag hint goes, and the guidance's first line locks the joystick.
    for (int frame = 0; frame < 600 && !lineUp(); ++frame) {
        game.TapAwayDragHint();
        game.RunFrame();
    }
    ASSERT_TRUE(lineUp());
    ASSERT_TRUE(root.GetJoyStick()->IsLock);

    ScreenPlayer hand(game.Fingers());
    ScreenSnapshot screens;
    bool readWhileUp = false;
    for (int frame = 0; frame < 600 && (lineUp() || hand.Busy()); ++frame) {
        autoplay::ReadScreens(root, screens);
        hand.Update(screens, game.Seconds(), true);
        readWhileUp = readWhileUp || std::string_view(hand.Doing() ? hand.Doing() : "") == "read";
        game.RunFrame();
    }
    EXPECT_FALSE(lineUp());
    EXPECT_TRUE(readWhileUp);
    EXPECT_EQ(hand.LinesRead(), 1);
    EXPECT_FALSE(root.GetJoyStick()->IsLock);
}

}  // namespace
