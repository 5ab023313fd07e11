// The guidance's rules apart from the played-through flow: its start once per save (and never again
// after a restart), the line of the first step served even when the popup's preload is still on its way,
// triggers that count once, NaviOn(End), the markers' register, and a stage that lacks what a step points
// at (only the arrow goes; the lock, the line and the unlock stay).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Shell/InGameSystem.h"
#include "Game/Systems/NaviRegister.h"
#include "Game/Systems/NaviTestKit.h"
#include "Game/UI/HUD/HUDTotal.h"

namespace {

using navi_test::Guided;
using navi_test::Type;

TEST(NaviStart, StartsOncePerSaveAndARestartDoesNotResumeIt) {
    std::vector<uint8_t> save;
    {
        Guided g;
        ASSERT_TRUE(g.Booted());
        ASSERT_TRUE(g.StartGuidance());
        EXPECT_TRUE(g.Navi().IsNaviOn);
        EXPECT_EQ(g.G().Data().GetRecordCount(Config::RecordCountKeys::Navi_Start), 1);
        const size_t queued = g.Navi().NaviQueue.size();
        g.Navi().FirstStartNavi();  // a second start in the same play
        EXPECT_EQ(g.Navi().NaviQueue.size(), queued);
        g.G().Data().Save(true);
        save = g.G().SaveBytes();
    }
    // Restarted in the middle of the guidance: no drag hint, no guidance, however it is asked for.
    Guided again({.pastFirstPlay = false, .game = {.save = save}});
    ASSERT_TRUE(again.Booted());
    again.H().RunSeconds(2.0);
    EXPECT_EQ(again.UI().GetUI<PopupDragTuto>(), nullptr);
    again.Navi().FirstStartNavi();
    again.Navi().StarNexttNavi();
    EXPECT_FALSE(again.Navi().IsNaviOn);
    EXPECT_TRUE(again.Navi().NaviQueue.empty());
    EXPECT_FALSE(again.Locked());
    EXPECT_FALSE(again.LineShown());
}

// The first step asked for in the very frame the systems are created: the popup's preload has not
// arrived, and an opening then would be dropped, leaving the player locked for good.
TEST(NaviStart, TheFirstLineIsServedWhileThePopupIsStillPreloading) {
    shell_test::Game game;
    ASSERT_TRUE(game.BootToRoot());
    ASSERT_TRUE(game.H().RunUntil([] { return GameRoot::LoadComplete; }, 240));
    ASSERT_EQ(game.Root()->UISystem().GetUI<PopupConversation>(), nullptr) << "the preload is still running";
    NaviSystem& navi = game.Root()->NaviSystem();
    navi.FirstStartNavi();
    navi.StarNexttNavi();
    Joystick* stick = game.Root()->GetJoyStick();
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->IsLock);

    PopupConversation* line = nullptr;
    ASSERT_TRUE(game.H().RunUntil(
        [&] {
            return small_popup_test::Booted::IsShown(line =
                                                         game.Root()->UISystem().GetUI<PopupConversation>());
        },
        240));
    EXPECT_EQ(line->ConversationText->GetText(), Guided::Text("food_01"));
    line->Hide();  // as its tap area does
    EXPECT_FALSE(stick->IsLock);
    EXPECT_EQ(navi.CurNaviOnType, Type::Counter);
}

class NaviRules : public testing::Test {
  protected:
    // A new marker object of `type`, woken (and so registered) once its type is set.
    static eng::SceneObject* Marker(const char* name, Type type) {
        eng::SceneObject* object = eng::SceneObject::Create(name);
        object->SetActive(false);
        object->AddComponent<NaviRegister>()->NaviType = type;
        object->SetActive(true);
        return object;
    }

    void SetUp() override {
        ASSERT_TRUE(g.Booted());
        ASSERT_TRUE(g.StartGuidance());
        ASSERT_EQ(g.CloseLine(), Guided::Text("food_01"));
        ASSERT_TRUE(g.ArrowShown()) << "step 1 points at the counter's spot";
    }
    Guided g;
};

TEST_F(NaviRules, AUsedTriggerDoesNothingAndAnEarlyOneStillMovesOnByOne) {
    NaviSystem& navi = g.Navi();
    EXPECT_EQ(navi.NaviQueue.size(), 10u);
    navi.NextNavi(Type::Counter);  // used by the first line's close
    EXPECT_EQ(navi.NaviQueue.size(), 10u);
    EXPECT_TRUE(g.ArrowShown());
    // The fish room's trigger while step 1 is on screen: step 2 comes, whatever the type said.
    navi.NextNavi(Type::Fishing);
    EXPECT_EQ(navi.NaviQueue.size(), 9u);
    EXPECT_EQ(g.ArrowTarget(), g.UnlockSpot(navi_test::kRack));
    navi.NextNavi(Type::Fishing);
    EXPECT_EQ(navi.NaviQueue.size(), 9u);
}

TEST_F(NaviRules, NaviOnEndOnlyHides) {
    NaviSystem& navi = g.Navi();
    eng::SceneObject* marker = navi.NaviArrow(Type::UpgradeStart);
    ASSERT_NE(marker, nullptr) << "the HUD lends its marker";
    marker->SetActive(true);
    navi.NaviOn(Type::End);
    EXPECT_FALSE(g.ArrowShown());
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(navi.NaviQueue.size(), 10u);
    EXPECT_FALSE(g.Locked());
    g.H().RunSeconds(4.0);
    EXPECT_FALSE(g.LineShown());
    EXPECT_TRUE(navi.IsNaviOn);
}

TEST_F(NaviRules, MarkersStayRegisteredByTheirLiveObjectOnly) {
    NaviSystem& navi = g.Navi();
    eng::SceneObject* hudMarker = navi.NaviArrow(Type::UpgradeStart);
    ASSERT_NE(hudMarker, nullptr);
    EXPECT_FALSE(hudMarker->ActiveSelf()) << "hidden when it registers";

    // A second marker of the type is only hidden; destroying it leaves the first's entry alone.
    eng::SceneObject* duplicate = Marker("DuplicateMarker", Type::UpgradeStart);
    EXPECT_EQ(navi.NaviArrow(Type::UpgradeStart), hudMarker);
    EXPECT_FALSE(duplicate->ActiveSelf());
    duplicate->Destroy();
    g.H().RunFrames(2);
    EXPECT_EQ(navi.NaviArrow(Type::UpgradeStart), hudMarker);

    // The HUD and its marker outlive a move to the next stage.
    g.G().Root()->InGameSystem().NextGameStage(false);
    ASSERT_TRUE(g.H().RunUntil([&] { return g.G().Mode().GetStageData().StageIdx == 2 && g.Stage(); }, 600));
    EXPECT_EQ(navi.NaviArrow(Type::UpgradeStart), hudMarker);

    // A destroyed marker is never shown; its entry goes with it, and a new marker may take the type.
    hudMarker->Destroy();
    g.H().RunFrames(2);
    EXPECT_EQ(navi.NaviArrow(Type::UpgradeStart), nullptr);
    eng::SceneObject* replacement = Marker("ReplacementMarker", Type::UpgradeStart);
    EXPECT_EQ(navi.NaviArrow(Type::UpgradeStart), replacement);
}

// A stage without the facility a step points at: the step still locks, speaks and unlocks on the line's
// close; only its arrow is missing. Steps 1 to 7 in turn, each with the counter, the rack and the fish
// room taken out of the stage's lookups.
TEST_F(NaviRules, AMissingFacilitySkipsOnlyTheArrow) {
    std::erase_if(g.Stage()->FacilityList, [](const eng::Ref<FacilityComponent>& f) {
        return f && (f->FacilityIdx() == navi_test::kCounter || f->FacilityIdx() == navi_test::kRack ||
                     f->FacilityIdx() == navi_test::kFishRoom);
    });
    struct Row {
        Type type;
        bool locks;
        const char* line;  // "" : none
    };
    const Row rows[] = {{Type::Counter, false, ""},          {Type::Rack_01, true, "food_09"},
                        {Type::Fish_01, true, "food_02"},    {Type::Fishing, false, ""},
                        {Type::GoToBucket, true, "food_03"}, {Type::RackFishAdd, false, ""},
                        {Type::CalcCounter, true, "food_04"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(row.type));
        g.Navi().NaviOn(row.type);
        EXPECT_FALSE(g.ArrowShown());
        EXPECT_EQ(g.Locked(), row.locks);
        if (*row.line) {
            EXPECT_EQ(g.CloseLine(), Guided::Text(row.line));
            EXPECT_FALSE(g.Locked());
        }
    }
}

// Without the HUD's marker, the upgrade line's close still brings the button back and unlocks.
TEST_F(NaviRules, AMissingMarkerSkipsOnlyTheMarker) {
    eng::SceneObject* marker = g.Navi().NaviArrow(Type::UpgradeStart);
    ASSERT_NE(marker, nullptr);
    marker->Destroy();
    g.H().RunFrames(2);
    HUDTotal* hud = g.UI().GetUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    g.Navi().NaviOn(Type::UpgradeStart);
    EXPECT_TRUE(g.Locked());
    EXPECT_EQ(g.CloseLine(), Guided::Text("food_05"));
    EXPECT_FALSE(g.Locked());
    EXPECT_TRUE(hud->GetUpgradeBtn()->GetSceneObject().ActiveSelf());
    g.Navi().NaviOn(Type::UpgradeBtn);
    EXPECT_EQ(g.Navi().NaviArrow(Type::UpgradeBtn), nullptr) << "the upgrade popup has not been opened yet";
    EXPECT_FALSE(g.Locked());
}

}  // namespace
