// The drag hint: a first-time player on stage 1 gets it a second after the stage arrives, over the
// joystick; a tap anywhere closes it and runs the opener's close action once, however often the finger
// taps; a player past the first play never sees it. The HUD's upgrade button is hidden for the first
// play; the hint's close starts the guidance, which brings it back when it comes to upgrades.
#include <gtest/gtest.h>

#include "Game/Shell/CameraInputKit.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"

namespace {

using small_popup_test::Booted;

TEST(PopupDragTuto, AFirstPlayOfStageOneGetsTheHintAndATapAnywhereClosesIt) {
    Booted game({.pastFirstPlay = false});
    ASSERT_TRUE(game.booted);
    PopupDragTuto* hint = nullptr;
    ASSERT_TRUE(
        game.H().RunUntil([&] { return Booted::IsShown(hint = game.UI().GetUI<PopupDragTuto>()); }, 120));
    const HUDTotal* hud = game.UI().GetUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    eng::SceneObject& upgrade = hud->GetUpgradeBtn()->GetSceneObject();
    EXPECT_FALSE(upgrade.ActiveSelf()) << "no upgrades before the first play has begun";
    game.H().Tap(camera_test::kStickPoint);
    EXPECT_TRUE(hint->IsHiding());
    EXPECT_TRUE(game.RunUntilGone(hint));
    EXPECT_TRUE(GameRoot::GetInstance()->NaviSystem().IsNaviOn) << "the close starts the guidance";
    EXPECT_FALSE(upgrade.ActiveSelf()) << "the guidance brings the upgrade button back when it gets there";
}

TEST(PopupDragTuto, ClosingRunsTheCloseActionOnceHoweverOftenTheFingerTaps) {
    Booted game;
    ASSERT_TRUE(game.booted);
    game.H().RunSeconds(1.5);
    EXPECT_EQ(game.UI().GetUI<PopupDragTuto>(), nullptr) << "a player past the first play gets no hint";

    int closes = 0;
    PopupDragTuto* hint = game.OpenAndShow<PopupDragTuto>({}, [&] { ++closes; });
    ASSERT_NE(hint, nullptr);
    for (int tap = 0; tap < 3; ++tap) game.H().Tap(camera_test::kWorldPoint);
    EXPECT_TRUE(game.RunUntilGone(hint));
    EXPECT_EQ(closes, 1);
}

}  // namespace
