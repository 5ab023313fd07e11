// One bubble per owner: a stage object that sets itself up again and again keeps the one bubble it asked
// for, the bubble follows the owner's anchor as it moves, and it goes away with the owner, also when the
// owner goes before the bubble has arrived.
#include "Game/UI/InGame/OwnedFloatingUI.h"

#include <gtest/gtest.h>

#include "Game/UI/BubbleFixture.h"
#include "Game/UI/InGame/UI_AmountBubble.h"
#include "Game/UI/InGame/UI_TroubleBubble.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/InGameStage.h"

namespace {

using bubble_test::BubbleTest;
using eng::Vec3;

// An owner as the stage world has them: a station whose set-up (run at every reopening and stage reload)
// binds its trouble bubble, hidden, to its anchor.
class BubbleOwner : public eng::Component {
  public:
    Quilmar::UISystem* ui = nullptr;
    eng::Ref<eng::SceneObject> anchor;
    OwnedFloatingUI<UI_TroubleBubble> trouble;
    int readyCalls = 0;

    void SetUpBubble(bool shown) {
        trouble.Request(*ui, [this, shown](UI_TroubleBubble* bubble) {
            ++readyCalls;
            bubble->Init(&anchor->GetTransform());
            bubble->GetSceneObject().SetActive(shown);
        });
    }
};

class OwnedBubbleTest : public BubbleTest {
  protected:
    // The stage's own stations ask for their trouble bubbles at stage load: the counts below start once
    // those have arrived.
    void SetUp() override {
        BubbleTest::SetUp();
        ASSERT_TRUE(game.H().RunUntil(
            [&] {
                for (const auto& station : game.Stage()->CookComponentList)
                    if (station && station->TroubleBubble.Pending()) return false;
                return true;
            },
            60));
    }
    BubbleOwner* MakeOwner(Vec3 at) {
        eng::SceneObject* object = MakeTarget("Station", at);
        auto* owner = object->AddComponent<BubbleOwner>();
        owner->ui = &UI();
        eng::SceneObject* anchor = eng::SceneObject::Create("TroubleUITr", object);
        anchor->GetTransform().SetLocalPosition({0, 1, 0});
        owner->anchor = anchor;
        return owner;
    }
    void ExpectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
};

TEST_F(OwnedBubbleTest, RepeatedSetUpKeepsOneBubblePerOwner) {
    const size_t before = HeldCount<UI_TroubleBubble>();
    BubbleOwner* first = MakeOwner({0, 0, 0});
    BubbleOwner* second = MakeOwner({4, 0, 0});
    first->SetUpBubble(false);
    first->SetUpBubble(false);  // again before the first has arrived
    second->SetUpBubble(true);
    ASSERT_TRUE(game.H().RunUntil([&] { return first->trouble.Get() && second->trouble.Get(); }, 60));
    EXPECT_EQ(first->readyCalls, 1) << "the pending request ran its latest action once";
    UI_TroubleBubble* kept = first->trouble.Get();

    for (int reload = 0; reload < 3; ++reload) {
        first->SetUpBubble(reload % 2 == 0);
        game.H().RunFrames(2);
    }
    EXPECT_EQ(first->trouble.Get(), kept) << "the same bubble, re-bound";
    EXPECT_EQ(first->readyCalls, 4);
    EXPECT_TRUE(kept->GetSceneObject().ActiveSelf()) << "the last set-up showed it";
    EXPECT_NE(second->trouble.Get(), kept);
    EXPECT_EQ(HeldCount<UI_TroubleBubble>(), before + 2) << "one bubble per owner, not per set-up";
}

TEST_F(OwnedBubbleTest, BubbleFollowsItsMovingOwner) {
    BubbleOwner* owner = MakeOwner({1, 2, 0});
    owner->SetUpBubble(true);
    ASSERT_TRUE(game.H().RunUntil([&] { return owner->trouble.Get() != nullptr; }, 60));
    UI_TroubleBubble* bubble = owner->trouble.Get();
    const Vec3 offset = bubble->OffsetVec;
    ExpectNear(bubble->GetTransform().Position(), Vec3{1, 3, 0} + offset);

    for (const Vec3 at : {Vec3{-3, 0, 0}, Vec3{5, -6, 0}}) {
        owner->GetTransform().SetPosition(at);
        game.H().RunFrames(1);
        ExpectNear(bubble->GetTransform().Position(), at + Vec3{0, 1, 0} + offset);
    }
}

TEST_F(OwnedBubbleTest, BubbleGoesAwayWithItsOwner) {
    const size_t before = HeldCount<UI_TroubleBubble>();
    BubbleOwner* owner = MakeOwner({0, 0, 0});
    owner->SetUpBubble(true);
    ASSERT_TRUE(game.H().RunUntil([&] { return owner->trouble.Get() != nullptr; }, 60));
    eng::Ref<UI_TroubleBubble> bubble = owner->trouble.Get();

    owner->GetSceneObject().Destroy();
    game.H().RunFrames(2);
    EXPECT_EQ(bubble.Get(), nullptr) << "destroyed with its owner, not left under the holder";
    EXPECT_EQ(HeldCount<UI_TroubleBubble>(), before);
}

TEST_F(OwnedBubbleTest, BubbleArrivingAfterItsOwnerIsGoneIsDestroyed) {
    const size_t before = HeldCount<UI_TroubleBubble>();
    BubbleOwner* owner = MakeOwner({0, 0, 0});
    owner->SetUpBubble(true);
    ASSERT_TRUE(owner->trouble.Pending());
    owner->GetSceneObject().Destroy();
    game.H().RunFrames(10);
    EXPECT_EQ(HeldCount<UI_TroubleBubble>(), before) << "the late bubble found no owner";
}

TEST_F(OwnedBubbleTest, ReleaseLetsTheOwnerAskForAFreshBubble) {
    OwnedFloatingUI<UI_AmountBubble> slot;
    int arrived = 0;
    slot.Request(UI(), [&](UI_AmountBubble*) { ++arrived; });
    ASSERT_TRUE(game.H().RunUntil([&] { return slot.Get() != nullptr; }, 60));
    eng::Ref<UI_AmountBubble> old = slot.Get();
    slot.Release();
    EXPECT_EQ(slot.Get(), nullptr);
    slot.Request(UI(), [&](UI_AmountBubble*) { ++arrived; });
    ASSERT_TRUE(game.H().RunUntil([&] { return slot.Get() != nullptr; }, 60));
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(slot.Get(), nullptr);
}

}  // namespace
