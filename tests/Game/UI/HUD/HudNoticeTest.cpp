// The HUD's notice row on the booted game: it mirrors the notices front to back, never goes past its
// icons, leaves out notices whose object is gone, drops those posted before the HUD, and a tap takes
// the camera to a live target for 2 s.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/PanAndZoom.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/UI/HUD/HudTestKit.h"
#include "Quilmar/Scripts/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using hud_test::Booted;
using Type = NoticeComponent::NoticeType;

class HudNotices : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(b.booted); }

    // A world object for a notice to point at, in the game scene.
    eng::SceneObject* Target(const char* name) {
        eng::SceneObject* object = eng::SceneObject::Create(name);
        object->GetTransform().SetPosition({3.f, -2.f, 0.f});
        return object;
    }
    GameNotificationSystem& Notices() { return b.game.Root()->GameNotification(); }
    std::vector<eng::SceneObject*> ShownTargets() {
        std::vector<eng::SceneObject*> targets;
        for (NoticeComponent* icon : b.ShownIcons()) targets.push_back(icon->Target.Get());
        return targets;
    }
    size_t IconCount() { return b.Row()->NoticeComponentList.size(); }

    Booted b;
};

TEST_F(HudNotices, MirrorTheNoticesFrontToBack) {
    eng::SceneObject* worker = Target("Worker");
    eng::SceneObject* station = Target("Station");
    Notices().AddNoti(Type::Nap, worker);
    Notices().AddNoti(Type::Break, station);
    EXPECT_EQ(ShownTargets(), (std::vector<eng::SceneObject*>{worker, station}));

    Notices().RemoveNoti(Type::Nap, worker);
    const std::vector<NoticeComponent*> shown = b.ShownIcons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], b.Row()->NoticeComponentList[0].Get()) << "the first icon of the row";
    EXPECT_EQ(shown[0]->Target.Get(), station);
    EXPECT_EQ(shown[0]->NoticeImg->GetSprite(), Config::Instance()->GetCommonImg("Icon_Noti_Break"));
}

TEST_F(HudNotices, ShowAsManyAsThereAreIconsAndTheNextOneWhenAnIconIsFree) {
    std::vector<eng::SceneObject*> targets;
    for (size_t i = 0; i < IconCount() + 2; ++i) {
        targets.push_back(Target("Worker"));
        Notices().AddNoti(Type::Nap, targets.back());
    }
    EXPECT_EQ(ShownTargets(), std::vector<eng::SceneObject*>(targets.begin(), targets.begin() + IconCount()));

    Notices().RemoveNoti(Type::Nap, targets[1]);
    std::vector<eng::SceneObject*> expected(targets.begin(), targets.begin() + IconCount() + 1);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(ShownTargets(), expected) << "the first waiting notice moves in";
}

TEST_F(HudNotices, LeaveOutNoticesWhoseObjectIsGoneAndNeverFocusOnOne) {
    PanAndZoom* camera = b.game.Tycoon()->IngameCamera();
    ASSERT_NE(camera, nullptr);
    eng::SceneObject* gone = Target("Gone");
    eng::SceneObject* dying = Target("Dying");
    eng::SceneObject* live = Target("Live");
    Notices().AddNoti(Type::Nap, gone);
    Notices().AddNoti(Type::Break, dying);
    gone->Destroy();
    b.game.H().RunFrames(1);
    Notices().AddNoti(Type::Seaweed, live);
    EXPECT_EQ(ShownTargets(), (std::vector<eng::SceneObject*>{dying, live}));

    // Its object goes while its icon is up: a tap changes nothing.
    dying->Destroy();
    b.game.H().Tap(b.ShownIcons()[0]->GetSceneObject());
    EXPECT_FALSE(camera->IsFocusing);

    b.game.H().Tap(b.ShownIcons()[1]->GetSceneObject());
    EXPECT_TRUE(camera->IsFocusing);
    b.game.H().RunSeconds(1.9);
    EXPECT_TRUE(camera->IsFocusing);
    b.game.H().RunSeconds(0.2);
    EXPECT_FALSE(camera->IsFocusing) << "the camera is the player's again 2 s after the tap";
}

// A notice left behind by a stage that went must not stand in for a live one of its kind: the vehicle's
// popup removes its notice without naming the vehicle.
TEST_F(HudNotices, ANoticeOfAGoneObjectNeverShadowsALiveOneOfItsKind) {
    eng::SceneObject* oldVehicle = Target("OldVehicle");
    Notices().AddNoti(Type::Seaweed, oldVehicle);
    oldVehicle->Destroy();
    b.game.H().RunFrames(1);
    eng::SceneObject* vehicle = Target("Vehicle");
    Notices().AddNoti(Type::Seaweed, vehicle);
    Notices().RemoveNoti(Type::Seaweed, nullptr);
    EXPECT_TRUE(ShownTargets().empty());
    EXPECT_EQ(b.game.Mode().GetNoticeCollections().Count(), 0u);
}

// Posted once the save is read but before the scene opened the HUD: nothing the player saw.
TEST(HudNoticesAtStart, ThosePostedBeforeTheHudAreDropped) {
    shell_test::Game game;
    game.StartBoot();
    ASSERT_TRUE(game.H().RunUntil([] { return GameRoot::LoadComplete; }, 120));
    ASSERT_EQ(game.Root()->UISystem().GetUI<HUDTotal>(), nullptr);
    game.Root()->GameNotification().AddNoti(Type::Nap, &game.Root()->GetSceneObject());
    ASSERT_TRUE(game.RunUntilStage());
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Root()->UISystem().GetUI<HUDTotal>() != nullptr; }, 60));
    EXPECT_EQ(game.Mode().GetNoticeCollections().Count(), 0u);
}

}  // namespace
