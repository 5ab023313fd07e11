// The next-stage popup on the real stage 1: the three conditions gate the move button, the bars and
// counters follow purchases and money, the move happens once however often the button is pressed, and
// the go-to buttons open the upgrade popup over this one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "Game/UI/Popup/PopupTestKit.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace {

using popup_test::OpenNextStage;
using popup_test::SetFoodsMaxed;
using popup_test::SetMoneyReached;
using popup_test::SetUpgradesBought;
using popup_test::TextOf;
using popup_test::Threshold;

constexpr int kStage1Upgrades = 13;  // UpgradeInfo rows of stage 1
constexpr int kStage1Foods = 4;      // FacilityUpgrade rows of stage 1
// The money expected once stage 2 has arrived, whatever the player carried over from stage 1.
constexpr int kStage2Seed = 500;

// A null reference counts as not shown, so a false result alone does not prove that the field is
// bound. The tests therefore also expect true from the same field in another state.
bool Shown(const eng::Ref<eng::SceneObject>& object) {
    return object && object->ActiveSelf();
}

// Each test gets its own freshly booted game. The fatal assertion in SetUp makes gtest skip the
// test body when the boot fails, so the bodies may use the game without checking it.
class NextStagePopup : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(popup_test::BootPlayable(game)); }
    shell_test::Game game;
};

TEST_F(NextStagePopup, TheButtonWorksExactlyWhenEveryConditionHolds) {
    struct Case {
        bool upgrades, foods, money;
    };
    // Each bit of the counter is one condition, which covers all eight combinations. With bits = 5
    // the upgrades and the money are there but the foods are not, so the button must stay off; 7
    // alone turns it on.
    for (int bits = 0; bits < 8; ++bits) {
        const Case c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE(testing::Message()
                     << "upgrades " << c.upgrades << ", foods " << c.foods << ", money " << c.money);
        // The cases share one game, so each setter runs for false as well as true to undo the case
        // before. They run ahead of the opening, which tests what the popup works out when it
        // opens, not how it follows changes.
        SetUpgradesBought(game, c.upgrades);
        SetFoodsMaxed(game, c.foods);
        SetMoneyReached(game, c.money);
        PopupNextStage* popup = OpenNextStage(game);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->NextStageBtn->Interactable(), c.upgrades && c.foods && c.money);
        EXPECT_EQ(Shown(popup->FacilityUpgradeDone), c.upgrades);
        EXPECT_EQ(Shown(popup->FishUpgradeDone), c.foods);
        EXPECT_EQ(Shown(popup->MoneyDone), c.money);
        // A failed condition is one short of the total, the nearest miss: 12/13 upgrades here and
        // 3/4 foods below.
        EXPECT_EQ(TextOf(popup->FacilityUpgradeCountText),
                  fmt::format("{}/{}", c.upgrades ? kStage1Upgrades : kStage1Upgrades - 1, kStage1Upgrades));
        EXPECT_EQ(TextOf(popup->FishUpgradeMaxCountText),
                  fmt::format("{}/{}", c.foods ? kStage1Foods : kStage1Foods - 1, kStage1Foods));

        // A tap moves only when the button works; the move itself is tested below.
        if (!popup->NextStageBtn->Interactable()) {
            game.H().Tap(popup->NextStageBtn->GetSceneObject());
            EXPECT_TRUE(popup_test::IsOpen<PopupNextStage>(game));
            EXPECT_EQ(game.Mode().GetStageData().StageIdx, 1);
        }
        // Closed from code because no case leaves through the button; the next case then opens the
        // popup again on its own conditions.
        game.Root()->UISystem().CloseUI<PopupNextStage>();
    }
}

TEST_F(NextStagePopup, MovesOnceAndChargesNothingHoweverOftenThePlayerTaps) {
    SetUpgradesBought(game, true);
    SetFoodsMaxed(game, true);
    // Seven above the threshold, so a charge could not go unnoticed: paying would leave 7 instead
    // of the threshold plus 7.
    game.Mode().SetMoney(Threshold() + eng::BigInteger(7));
    PopupNextStage* popup = OpenNextStage(game);
    ASSERT_TRUE(popup && popup->NextStageBtn->Interactable());
    // Kept only to be compared with the later object, never dereferenced, since the old stage may
    // be gone by then.
    InGameTycoon* before = game.Tycoon();

    game.H().Tap(popup->NextStageBtn->GetSceneObject());
    EXPECT_FALSE(popup_test::IsOpen<PopupNextStage>(game));
    // The index changes and the popup closes within the tap itself, long before the new stage has
    // loaded, and the money is still the old amount at this point.
    EXPECT_EQ(game.Mode().GetStageData().StageIdx, 2);
    EXPECT_EQ(game.Mode().GetMoney().Value(), Threshold() + eng::BigInteger(7))
        << "the threshold is not paid";
    // A second tap where the button was, and a click from code on the closed popup.
    game.H().Tap(popup->NextStageBtn->GetSceneObject());
    // Both attempts reach through the popup after its close, so the test relies on a closed popup
    // staying allocated. A repeated move would show as stage 3.
    popup->NextStageBtn->Click();
    EXPECT_EQ(game.Mode().GetStageData().StageIdx, 2);

    // During the swap the tycoon can be absent or still the old one, so the wait asks for a
    // different one with its stage in place.
    ASSERT_TRUE(
        game.H().RunUntil([&] { return game.Tycoon() && game.Tycoon() != before && game.Stage(); }, 240));
    // The extra second gives a late second move time to show before the index and the seed money
    // are checked.
    game.H().RunSeconds(1.0);
    EXPECT_EQ(game.Mode().GetStageData().StageIdx, 2);
    EXPECT_EQ(game.Mode().GetMoney().Value(), eng::BigInteger(kStage2Seed));
}

TEST_F(NextStagePopup, FollowsPurchasesAndMoneyWhileOpen) {
    PopupNextStage* popup = OpenNextStage(game);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->FacilityUpgradeCountText), fmt::format("0/{}", kStage1Upgrades));
    EXPECT_EQ(TextOf(popup->FishUpgradeMaxCountText), fmt::format("0/{}", kStage1Foods));
    // The suffix "a" counts thousands, so this reads as 25 thousand.
    EXPECT_EQ(TextOf(popup->NextStagePurchaseValueText), "25a");

    // Buying an upgrade moves the first bar at once.
    auto& upgrades = game.Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
    // No refresh is called after the purchase, so the popup has to notice it by itself: 0/13
    // becomes 1/13 and the bar about 0.077.
    upgrades[0]->UpgradeGet();
    EXPECT_EQ(TextOf(popup->FacilityUpgradeCountText), fmt::format("1/{}", kStage1Upgrades));
    EXPECT_FLOAT_EQ(popup->FacilityUpgradeSlider->Value(), 1.f / kStage1Upgrades);

    // With the rest done, the button follows the money in the very call that changes it.
    SetUpgradesBought(game, true);
    SetFoodsMaxed(game, true);
    // This leaves the money exactly one below the threshold, which is why a reward of 1 below tips
    // the condition.
    SetMoneyReached(game, false);
    // Recomputed by hand so that the popup starts from the three conditions just set, whether or
    // not the setters announce their changes.
    popup->UpgradeSliderCheck();
    EXPECT_FALSE(popup->NextStageBtn->Interactable());
    const int32_t money = static_cast<int32_t>(Config::CurrencyID::Money);
    game.Data().SetReward(1, money, eng::BigInteger(1), true);
    EXPECT_TRUE(popup->NextStageBtn->Interactable()) << "money equal to the threshold is enough";
    EXPECT_TRUE(Shown(popup->MoneyDone));
    // The condition is not latched: dropping back to one below the threshold disables the button
    // again.
    game.Data().SetReward(1, money, eng::BigInteger(-1), true);
    EXPECT_FALSE(popup->NextStageBtn->Interactable());
    EXPECT_FALSE(Shown(popup->MoneyDone));
}

TEST_F(NextStagePopup, EmptyListsReadZeroNotNaN) {
    // Emptied before the opening, so the first computation already meets a total of zero, where a
    // plain float 0/0 would give NaN.
    game.Mode().GetUpgradeGroupData().StageUpgradeCollectionList.Clear();
    PopupNextStage* popup = OpenNextStage(game);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->FacilityUpgradeCountText), "0/0");
    EXPECT_FALSE(std::isnan(popup->FacilityUpgradeSlider->Value()));
    EXPECT_EQ(popup->FacilityUpgradeSlider->Value(), 0.f);
    EXPECT_TRUE(popup->CurrentProgress().UpgradesDone()) << "nothing to buy counts as done";
}

TEST_F(NextStagePopup, TheLastStageShowsThatMoreAreComing) {
    PopupNextStage* popup = OpenNextStage(game);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->AfterStage));
    EXPECT_FALSE(Shown(popup->NoNextStage));
    game.Root()->UISystem().CloseUI<PopupNextStage>();

    // Only the index changes while the loaded stage stays the same, so the popup is closed and
    // opened again to read it.
    game.Mode().GetStageData().StageIdx = 5;  // no StageInfo row follows it
    popup = OpenNextStage(game);
    EXPECT_FALSE(Shown(popup->AfterStage));
    EXPECT_TRUE(Shown(popup->NoNextStage));
    EXPECT_EQ(TextOf(popup->NextStagePurchaseValueText),
              ProjectUtility::CalculateMoneyToString(Threshold(5)));
}

// A stand-in upgrade popup: the real one comes with its own screen.
constexpr const char* kUpgradePopup = R"({
  "name": "PopupUpgrade",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "overrideSorting": true, "sortingLayer": "Popup"},
    {"type": "PopupUpgrade", "uiType": "Popup", "touchLockTime": 0}
  ]
})";

TEST(NextStagePopupGoTo, OpensTheUpgradePopupOverItAndRecomputesWhenThatCloses) {
    // Registered before the game is built, so the type name in the replaced JSON can be resolved
    // to the class.
    eng::ComponentRegistry::Register<PopupUpgrade>("PopupUpgrade");
    shell_test::Game game({.editAssets = [](const std::string& root) {
        shell_test::ReplaceFile(root, "UI/Popup/PopupUpgrade", kUpgradePopup);
    }});
    ASSERT_TRUE(popup_test::BootPlayable(game));
    PopupNextStage* popup = OpenNextStage(game);
    ASSERT_NE(popup, nullptr);
    const eng::Ref<eng::ui::Button> goTo[] = {popup->GotoFacilityUpgradeBtn, popup->GoToFishUpgradeBtn};
    // Both buttons lead to the same upgrade popup, so the second pass also shows that it can be
    // opened again after a close.
    for (const eng::Ref<eng::ui::Button>& button : goTo) {
        game.H().Tap(button->GetSceneObject());
        ASSERT_TRUE(game.H().RunUntil([&] { return popup_test::IsOpen<PopupUpgrade>(game); }, 60));
        const auto& stack = game.Root()->UISystem().OpenPopupList();
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0].Get(), popup) << "the next-stage popup stays open underneath";
        EXPECT_EQ(stack[1].Get(), game.Root()->UISystem().GetUI<PopupUpgrade>());

        // Levels bought over there show here once the upgrade popup closes.
        const std::string before = TextOf(popup->FishUpgradeMaxCountText);
        // The first pass goes from 0/4 to 3/4 and the second from 3/4 to 4/4, so the text must
        // change in both and a stale one cannot pass.
        SetFoodsMaxed(game, button == popup->GoToFishUpgradeBtn);
        // Unlike a one-time purchase, food levels set this way do not reach the open popup until
        // it recomputes.
        EXPECT_EQ(TextOf(popup->FishUpgradeMaxCountText), before);
        game.Root()->UISystem().CloseUI<PopupUpgrade>();
        const int maxed = button == popup->GoToFishUpgradeBtn ? kStage1Foods : kStage1Foods - 1;
        EXPECT_EQ(TextOf(popup->FishUpgradeMaxCountText), fmt::format("{}/{}", maxed, kStage1Foods));
        EXPECT_TRUE(popup_test::IsOpen<PopupNextStage>(game));
    }
}

}  // namespace

namespace {

// The go-to buttons wear the red dot of what they lead to: an affordable one-time upgrade.
TEST_F(NextStagePopup, TheUpgradeGoButtonShowsTheRedDotWhileAnUpgradeIsAffordable) {
    PopupNextStage* popup = OpenNextStage(game);
    ASSERT_NE(popup, nullptr);
    // Looked up by its path in the hierarchy, so renaming or moving an object on that path stops
    // the test at the assertion below.
    const eng::SceneObject* dot =
        testing_support::Harness::FindObject(popup->GetSceneObject(), "Panel/Upgrades/Go/RedDot");
    ASSERT_NE(dot, nullptr);
    // The money is set after the opening, so the dot must follow it while the popup is open;
    // having exactly the price is enough.
    game.Mode().SetMoney(eng::BigInteger(0));
    EXPECT_FALSE(dot->ActiveSelf());
    game.Mode().SetMoney(eng::BigInteger(40));  // stage 1's first one-time upgrade
    EXPECT_TRUE(dot->ActiveSelf());
}

}  // namespace
