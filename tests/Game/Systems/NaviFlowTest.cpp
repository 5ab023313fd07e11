// The first-play guidance played through on the real stage 1, each step brought on by the player's own
// doing: opening the counter, the rack and the fish room on their unlock spots, fishing, taking the fish
// from the bucket, stocking the rack, serving the first customer, and buying a first upgrade. At every
// step: what the arrow points at and from how high, whether the player is held still, which line the
// otter says, and that the step comes once, in its order.
#include <gtest/gtest.h>

#include <optional>

#include "Game/Systems/NaviTestKit.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Game/UI/Popup/UpgradeComponent.h"
#include "engine/ui/Button.h"

namespace {

using navi_test::Type;

class NaviFlow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.Booted());
        ASSERT_TRUE(g.StartGuidance()) << "no drag hint on a first play";
    }

    // The step on screen is `step`: the steps after it are still queued, the arrow follows `target` (none:
    // hidden) at `offset`, and the player is held still exactly when `locked`.
    void ExpectStep(int step, const eng::Transform* target, std::optional<eng::Vec3> offset, bool locked) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EXPECT_TRUE(g.Navi().IsNaviOn);
        EXPECT_EQ(g.Navi().NaviQueue.size(), static_cast<size_t>(11 - step));
        EXPECT_EQ(g.ArrowTarget(), target);
        if (target && offset) {
            const eng::Vec3 o = g.Arrow()->OffsetVec;
            EXPECT_FLOAT_EQ(o.y, offset->y);
            EXPECT_FLOAT_EQ(o.x, 0.f);
            // It stands over its target by that much.
            const eng::Vec3 at = g.Arrow()->GetTransform().Position();
            EXPECT_NEAR(at.x, target->Position().x, 1e-3);
            EXPECT_NEAR(at.y, target->Position().y + offset->y, 1e-3);
        }
        EXPECT_EQ(g.Locked(), locked);
    }

    navi_test::Guided g;
};

TEST_F(NaviFlow, TheTwelveStepsComeInOrderEachOnceFromThePlayersOwnDoing) {
    const eng::Vec3 kHigh{0, 3.5f, 0}, kLow{0, 1.35f, 0}, kCounterSpot{0, 1.f, 0};

    // 0: the welcome, the player held still; its close points at the counter's spot.
    ExpectStep(0, nullptr, {}, true);
    EXPECT_EQ(g.CloseLine(), g.Text("food_01"));
    ExpectStep(1, g.UnlockSpot(navi_test::kCounter), kHigh, false);
    EXPECT_EQ(g.Navi().CurNaviOnType, Type::Counter);

    // 1 -> 2: the counter opens; the rack's spot, the line comes 3.5 s later.
    ASSERT_TRUE(g.OpenThroughSpot(navi_test::kCounter));
    ExpectStep(2, g.UnlockSpot(navi_test::kRack), kHigh, true);
    g.H().RunSeconds(3.0);
    EXPECT_FALSE(g.LineShown()) << "the line waits 3.5 s";
    EXPECT_EQ(g.CloseLine(), g.Text("food_09"));
    EXPECT_FALSE(g.Locked());

    // 2 -> 3: the rack opens; the fish room's spot.
    ASSERT_TRUE(g.OpenThroughSpot(navi_test::kRack));
    ExpectStep(3, g.UnlockSpot(navi_test::kFishRoom), kHigh, true);
    EXPECT_EQ(g.CloseLine(), g.Text("food_02"));
    EXPECT_FALSE(g.Locked());

    // 3 -> 4: the fish room opens; its fishing spot.
    ASSERT_TRUE(g.OpenThroughSpot(navi_test::kFishRoom));
    FishRoomComponent* room = g.Room();
    ASSERT_NE(room, nullptr);
    ExpectStep(4, &room->GetCushionComponent()->GetTransform(), kLow, false);

    // 4 -> 5: a fish caught lands in the bucket; the bucket, from the same height.
    g.PlaceAt(room->GetCushionComponent()->GetTransform());
    ASSERT_TRUE(g.H().RunUntil([&] { return g.Navi().NaviQueue.size() == 6; }, 10 * 60)) << "no fish caught";
    g.PlaceAt(navi_test::kAway);
    ExpectStep(5, &room->GetBucketComponent()->GetTransform(), kLow, true);
    EXPECT_EQ(g.CloseLine(), g.Text("food_03"));
    EXPECT_FALSE(g.Locked());

    // 5 -> 6: the bucket hands the player its fish; the rack itself.
    g.PlaceAt(room->GetBucketComponent()->GetTransform());
    ASSERT_TRUE(g.H().RunUntil([&] { return g.Navi().NaviQueue.size() == 5; }, 5 * 60)) << "no fish taken";
    ExpectStep(6, &g.Facility(navi_test::kRack)->GetTransform(), kLow, false);
    g.H().RunSeconds(1.0);  // more fish change hands: the trigger counts once
    ExpectStep(6, &g.Facility(navi_test::kRack)->GetTransform(), kLow, false);

    // The counter touched before any customer has come leaves step 6 (and 7) alone.
    g.PlaceAt(g.Facility(navi_test::kCounter)->GetTransform());
    ExpectStep(6, &g.Facility(navi_test::kRack)->GetTransform(), kLow, false);
    EXPECT_EQ(g.Navi().CurNaviOnType, Type::Counter);

    // 6 -> 7: the rack stocked, a customer takes its goods and arrives at the counter.
    for (int round = 0; round < 8 && g.Navi().CurNaviOnType != Type::CalcCounter; ++round) g.FishAndStock(3);
    ASSERT_EQ(g.Navi().CurNaviOnType, Type::CalcCounter) << "no customer came to the counter";
    g.PlaceAt(navi_test::kAway);
    ExpectStep(7, g.UnlockSpot(navi_test::kCounter), kCounterSpot, true);
    EXPECT_EQ(g.CloseLine(), g.Text("food_04"));
    EXPECT_FALSE(g.Locked());

    // 7 -> 8 -> 9: the player at the counter; the arrow goes; the sale brings the upgrade line.
    g.PlaceAt(g.Facility(navi_test::kCounter)->GetTransform());
    ExpectStep(8, nullptr, {}, false);
    PopupConversation* line = g.WaitLine(4.0);
    ASSERT_NE(line, nullptr) << "no sale";
    ExpectStep(9, nullptr, {}, true);
    HUDTotal* hud = g.UI().GetUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->GetUpgradeBtn()->GetSceneObject().ActiveSelf()) << "hidden for the first play";
    EXPECT_EQ(g.CloseLine(), g.Text("food_05"));
    EXPECT_FALSE(g.Locked());
    EXPECT_TRUE(hud->GetUpgradeBtn()->GetSceneObject().ActiveSelf()) << "the line brings it back";
    eng::SceneObject* startMarker = g.Navi().NaviArrow(Type::UpgradeStart);
    ASSERT_NE(startMarker, nullptr);
    EXPECT_TRUE(startMarker->ActiveSelf());

    // 9 -> 10: the upgrade popup opens on the shop tab with its marker.
    g.PlaceAt(navi_test::kAway);
    g.G().Mode().SetMoney(eng::BigInteger(1000));
    g.H().Tap(hud->GetUpgradeBtn()->GetSceneObject());
    PopupUpgrade* popup = nullptr;
    ASSERT_TRUE(g.H().RunUntil(
        [&] { return small_popup_test::Booted::IsShown(popup = g.UI().GetUI<PopupUpgrade>()); }, 120));
    ExpectStep(10, nullptr, {}, false);
    EXPECT_FALSE(startMarker->ActiveSelf());
    eng::SceneObject* buyMarker = g.Navi().NaviArrow(Type::UpgradeBtn);
    ASSERT_NE(buyMarker, nullptr);
    EXPECT_TRUE(buyMarker->ActiveInHierarchy());
    EXPECT_EQ(popup->CurrentTab, PopupUpgrade::TabType::FacilityTab);

    // Buying hides the marker at once, before the popup closes.
    std::vector<UpgradeComponent*> rows;
    popup->GetSceneObject().GetComponentsInChildren<UpgradeComponent>(rows, false);
    ASSERT_FALSE(rows.empty());
    g.H().Tap(rows.front()->UpgradeBtn->GetSceneObject());
    EXPECT_FALSE(buyMarker->ActiveSelf());
    EXPECT_FALSE(g.ArrowShown());
    EXPECT_EQ(g.Navi().CurNaviOnType, Type::CloseUpgradeBtn);
    EXPECT_EQ(g.Navi().NaviQueue.size(), 1u) << "buying is no step of its own";

    // 10 -> 11: the popup closes; the last line; its close ends the guidance.
    g.H().Tap(popup->closeBtn->GetSceneObject());
    ASSERT_TRUE(g.booted.RunUntilGone(popup));
    ExpectStep(11, nullptr, {}, true);
    EXPECT_EQ(g.CloseLine(), g.Text("food_06"));
    EXPECT_FALSE(g.Locked());
    EXPECT_FALSE(g.Navi().IsNaviOn);
    EXPECT_TRUE(g.Navi().NaviQueue.empty());
}

}  // namespace
