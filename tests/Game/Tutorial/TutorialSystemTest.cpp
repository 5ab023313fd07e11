// The tutorial runner in the booted game: when a map counts as running, skipping in the middle of a
// step (a stop-to-sell whose delayed completion then finds nothing to do), a map without steps, maps
// queued behind a running one, keys saved once (also across a restart), a key without a template, the
// registers (duplicates, the stage move's clear), and the real "Tutorial_1" run to its end when the grill
// display opens on stage 1.
#include <gtest/gtest.h>

#include "Game/Data/FacilityData.h"
#include "Game/Tutorial/TutorialEntityConversation.h"
#include "Game/Tutorial/TutorialEntityStopToSell.h"
#include "Game/Tutorial/TutorialFixture.h"
#include "Game/Tutorial/TutorialRegister.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {

using tutorial_test::Booted;
using tutorial_test::Map;
using tutorial_test::Step;

const std::string kWaitHalfSecond = Step("Wait", R"({"type": "TutorialEntityWaitTime", "waitTime": 0.5})");
const std::string kSell = Step("Sell", R"({"type": "TutorialEntityStopToSell", "activeList": ["Sell/Card"]})",
                               tutorial_test::Panel("Card"));

TEST(TutorialSystemRun, IsActiveFromTheMapsArrivalUntilItsEnd) {
    Booted game({{"2", Map({kWaitHalfSecond})}});
    ASSERT_TRUE(game.booted);
    TutorialSystem& tutorials = game.Tutorials();
    tutorials.StartTutorial("2", false);
    EXPECT_FALSE(tutorials.IsActive()) << "the map is still loading";
    EXPECT_TRUE(tutorials.IsClearTuto("2")) << "saved before anything loads";
    EXPECT_EQ(tutorials.ActiveTutorialKey, "2");
    game.game.H().RunFrames(3);
    EXPECT_TRUE(tutorials.IsActive());
    EXPECT_TRUE(tutorials.IsActive("2"));
    EXPECT_FALSE(tutorials.IsActive("3"));
    game.game.H().RunSeconds(0.4);
    EXPECT_TRUE(tutorials.IsActive());
    game.game.H().RunSeconds(0.2);
    EXPECT_FALSE(tutorials.IsActive());
    EXPECT_TRUE(tutorials.ActiveTutorialKey.empty());
}

TEST(TutorialSystemRun, SkipMidStepEndsTheMapNextFrameWithoutTheStepsDone) {
    Booted game({{"2", Map({kSell, kWaitHalfSecond})}});
    ASSERT_TRUE(game.booted);
    ASSERT_TRUE(game.Start("2"));
    eng::Ref<TutorialEntityStopToSell> sell(game.Current<TutorialEntityStopToSell>());
    ASSERT_TRUE(sell);
    eng::Ref<eng::SceneObject> card(sell->activeList.front().Get());
    ASSERT_TRUE(card->ActiveSelf());
    const eng::BigInteger money = game.game.Mode().GetMoney().Value();

    game.game.H().Tap(*game.game.H().FindObject(game.Map()->GetSceneObject(), "Skip"));
    EXPECT_FALSE(game.Tutorials().IsActive());
    // The delayed completion comes after the map went: nothing is done, nothing credited again.
    game.game.H().RunSeconds(1.5);
    EXPECT_FALSE(sell) << "destroyed with its map";
    EXPECT_EQ(game.game.Mode().GetMoney().Value(), money);
    EXPECT_EQ(game.game.CountLog("error"), 0);
}

TEST(TutorialSystemRun, SkippedStepsDelayedDoneLeavesWhatTheStepShowed) {
    // Skipping from code while the map lives: the step counts as complete, its Done never runs.
    Booted game({{"2", Map({kSell})}});
    ASSERT_TRUE(game.booted);
    ASSERT_TRUE(game.Start("2"));
    TutorialEntityStopToSell* sell = game.Current<TutorialEntityStopToSell>();
    ASSERT_NE(sell, nullptr);
    eng::SceneObject* card = sell->activeList.front().Get();
    game.Map()->OnClickSkip();
    EXPECT_TRUE(sell->Complete);
    sell->DoneAfterWait();
    EXPECT_TRUE(card->ActiveSelf()) << "the skipped step's Done did not run";
    EXPECT_TRUE(game.Ended());
}

TEST(TutorialSystemRun, AMapWithoutStepsEndsAndLeavesNoTutorialRunning) {
    Booted game({{"2", Map({})}});
    ASSERT_TRUE(game.booted);
    int ends = 0;
    game.Tutorials().OnActiveTutoEnd = [&ends] { ++ends; };
    game.Tutorials().StartTutorial("2", false);
    game.game.H().RunFrames(4);
    EXPECT_FALSE(game.Tutorials().IsActive());
    EXPECT_TRUE(game.Tutorials().Active_ScenarioMap.empty());
    EXPECT_TRUE(game.Tutorials().ActiveTutorialKey.empty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(game.game.H().FindObject("TestMap"), nullptr);
}

TEST(TutorialSystemRun, AMapStartedWhileOneRunsWaitsAndRunsAfterIt) {
    Booted game({{"2", Map({kWaitHalfSecond})}, {"3", Map({kWaitHalfSecond})}});
    ASSERT_TRUE(game.booted);
    int ends = 0;
    game.Tutorials().OnActiveTutoEnd = [&ends] { ++ends; };
    ASSERT_TRUE(game.Start("2"));
    eng::Ref<eng::SceneObject> first(game.Tutorials().Active_ScenarioMap.front().Get());
    game.Tutorials().StartTutorial("3", false);
    game.game.H().RunFrames(3);
    ASSERT_EQ(game.Tutorials().Active_ScenarioMap.size(), 2u);
    EXPECT_EQ(game.Tutorials().ActiveTutorialKey, "3") << "the key started last";
    TutorialMap* waiting = game.Tutorials().Active_ScenarioMap[1]->GetComponent<TutorialMap>();
    EXPECT_FALSE(waiting->IsRunning());
    game.game.H().RunSeconds(0.5);
    EXPECT_FALSE(first) << "the first map ended";
    ASSERT_EQ(game.Tutorials().Active_ScenarioMap.size(), 1u);
    EXPECT_TRUE(waiting->IsRunning());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(ends, 1) << "once, when the last map ended";
}

TEST(TutorialSystemKeys, ASavedKeyRunsNothingAgainAlsoAfterARestart) {
    std::vector<uint8_t> save;
    {
        Booted game({{"2", Map({kWaitHalfSecond})}});
        ASSERT_TRUE(game.booted);
        ASSERT_TRUE(game.Start("2"));
        EXPECT_TRUE(game.Ended());
        int ends = 0;
        game.Tutorials().OnActiveTutoEnd = [&ends] { ++ends; };
        game.Tutorials().StartTutorial("2", false);
        game.game.H().RunFrames(3);
        EXPECT_FALSE(game.Tutorials().IsActive());
        EXPECT_EQ(ends, 1) << "a saved key only runs the end action";
        game.game.H().RunSeconds(0.5);  // the debounced save
        save = game.game.SaveBytes();
    }
    Booted again({{"2", Map({kWaitHalfSecond})}}, save);
    ASSERT_TRUE(again.booted);
    EXPECT_TRUE(again.Tutorials().IsClearTuto("2"));
    again.Tutorials().StartTutorial("2", true);
    again.game.H().RunFrames(3);
    EXPECT_FALSE(again.Tutorials().IsActive());
    EXPECT_TRUE(again.Tutorials().ActiveTutorialKey.empty());
}

TEST(TutorialSystemKeys, AKeyWithoutATemplateIsSavedLoggedAndStartsNothing) {
    Booted game;
    ASSERT_TRUE(game.booted);
    game.Tutorials().StartTutorial("4", false);
    game.Tutorials().StartTutorial("no-such-key", false);
    game.game.H().RunFrames(3);
    EXPECT_FALSE(game.Tutorials().IsActive());
    EXPECT_EQ(game.Tutorials().ActiveTutorialKey, "no-such-key") << "the key started last; nothing runs";
    EXPECT_TRUE(game.Tutorials().IsClearTuto("4"));
    EXPECT_EQ(game.game.CountLog("has no map template"), 2);
    EXPECT_EQ(game.game.CountLog("error"), 0);
}

TEST(TutorialRegisters, ADuplicateNeverRemovesTheLiveOneAndTheStageMoveKeepsLiveRegisters) {
    Booted game;
    ASSERT_TRUE(game.booted);
    TutorialSystem& tutorials = game.Tutorials();
    TutorialRegister* hud = tutorials.GetRegister(TutorialIdent::NextStageBtn);
    ASSERT_NE(hud, nullptr);
    HUDTotal* page = game.game.Root()->UISystem().GetUI<HUDTotal>();
    EXPECT_EQ(hud->Target.Get(), &page->GetNextStageBtn()->GetSceneObject());

    eng::SceneObject* copy = eng::SceneObject::Create("Duplicate");
    auto* duplicate = copy->AddComponent<TutorialRegister>();
    duplicate->index = TutorialIdent::NextStageBtn;
    tutorials.AddRegister(TutorialIdent::NextStageBtn, duplicate);
    EXPECT_EQ(tutorials.GetRegister(TutorialIdent::NextStageBtn), hud) << "the first register stays";
    copy->Destroy();
    game.game.H().RunFrames(1);
    EXPECT_EQ(tutorials.GetRegister(TutorialIdent::NextStageBtn), hud)
        << "the duplicate's end removes nothing";

    // The move to the next stage clears the registers: the cached HUD's stays, a stage object's goes
    // with its object.
    eng::SceneObject* stageObject = eng::SceneObject::Create("StageButton");
    tutorials.RemoveRegister(TutorialIdent::NextStageBtn, hud);
    auto* onStage = stageObject->AddComponent<TutorialRegister>();
    onStage->index = TutorialIdent::NextStageBtn;
    tutorials.AddRegister(TutorialIdent::NextStageBtn, onStage);
    stageObject->Destroy();  // the stage's unload is under way
    tutorials.ClearRegisiter();
    EXPECT_EQ(tutorials.GetRegister(TutorialIdent::NextStageBtn), nullptr);
    // Shown again (every stage load shows the HUD), the HUD's register takes the free entry.
    page->GetSceneObject().SetActive(false);
    page->GetSceneObject().SetActive(true);
    game.game.H().RunFrames(1);
    EXPECT_EQ(tutorials.GetRegister(TutorialIdent::NextStageBtn), hud);
    tutorials.ClearRegisiter();
    EXPECT_EQ(tutorials.GetRegister(TutorialIdent::NextStageBtn), hud)
        << "a live register survives the clear";
}

// The shipped map, as a player meets it: the grill display opens on stage 1.
TEST(TutorialOne, RunsToItsEndWhenTheGrillDisplayOpensOnStage1) {
    Booted game;
    ASSERT_TRUE(game.booted);
    FacilityComponent* grill = game.game.Stage()->FindFacility(5);  // the grilled red snapper display
    ASSERT_NE(grill, nullptr);
    ASSERT_FALSE(game.Tutorials().IsClearTuto("1"));
    grill->OpenFacility();
    EXPECT_TRUE(game.Tutorials().IsClearTuto("1"));
    ASSERT_TRUE(game.game.H().RunUntil([&] { return game.Tutorials().IsActive("1"); }, 30));

    // The otter's introduction.
    ASSERT_NE(game.Current<TutorialEntityConversation>(), nullptr);
    game.Tap({540.f, 1000.f});
    // The next-stage button comes out and is highlighted; a tap on it opens the next-stage popup, once.
    HUDTotal* hud = game.game.Root()->UISystem().GetUI<HUDTotal>();
    eng::SceneObject& next = hud->GetNextStageBtn()->GetSceneObject();
    ASSERT_TRUE(game.game.H().RunUntil([&] { return next.ActiveInHierarchy(); }, 10));
    game.game.H().RunFrames(2);
    game.Tap(testing_support::Harness::ScreenCentre(next));
    ASSERT_TRUE(game.game.H().RunUntil(
        [&] {
            auto* popup = game.game.Root()->UISystem().GetUI<PopupNextStage>();
            return popup && popup->GetSceneObject().ActiveInHierarchy();
        },
        60));
    // What moving on takes, then 500 coins of thanks.
    ASSERT_TRUE(
        game.game.H().RunUntil([&] { return game.Current<TutorialEntityConversation>() != nullptr; }, 90));
    const eng::BigInteger money = game.game.Mode().GetMoney().Value();
    game.Tap({540.f, 1000.f});
    ASSERT_TRUE(
        game.game.H().RunUntil([&] { return game.Current<TutorialEntityStopToSell>() != nullptr; }, 10));
    EXPECT_GE(game.game.Mode().GetMoney().Value(), money + eng::BigInteger(500));
    EXPECT_TRUE(game.game.H().RunUntil([&] { return !game.Tutorials().IsActive(); }, 120));
    EXPECT_EQ(game.game.H().FindObject("Tutorial_1"), nullptr);
    EXPECT_EQ(game.game.CountLog("passed over"), 0);
}

}  // namespace
