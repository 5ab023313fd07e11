// The trash can: a whole load taken at once and destroyed on landing, the time-out for an item that never
// lands, and the clean-up before a stage change.
#include <gtest/gtest.h>

#include <vector>

#include "Game/World/FishRackWorldKit.h"

namespace {

using fishrack_test::FishRackWorld;
using fishrack_test::kMackerel;
using fishrack_test::kSnapper;

using TrashCan = FishRackWorld;

bool AllGone(const std::vector<eng::Ref<FishComponent>>& items) {
    for (const eng::Ref<FishComponent>& item : items)
        if (item.IsAlive()) return false;
    return true;
}

TEST_F(TrashCan, TakesAWholeLoadAtOnceAndDestroysItOnLanding) {
    OtterBase* player = NewPlayer();
    const auto load = Give(player, {kSnapper, kMackerel, kSnapper, kMackerel});
    game.H().RunSeconds(0.3);
    Place(player, At(at.trash));
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(player) == 0; }, 5));
    EXPECT_EQ(at.trash->ProcessingFish.size(), 4u) << "all four within one frame";
    EXPECT_FALSE(player->IsCarry);
    EXPECT_TRUE(player->IsIdle());
    EXPECT_FALSE(AllGone(load)) << "still flying";

    game.H().RunSeconds(0.25);
    EXPECT_TRUE(AllGone(load));
    EXPECT_TRUE(at.trash->ProcessingFish.empty());
    int destroyed = 0;
    for (const auto& line : game.Log().Lines()) destroyed += line.text.rfind("물고기 삭제됨: ", 0) == 0;
    EXPECT_EQ(destroyed, 4);
}

TEST_F(TrashCan, AnItemThatHasNotLandedAfter1_5sIsDestroyedWhereItIs) {
    OtterBase* player = NewPlayer();
    const auto load = Give(player, {kSnapper});
    game.H().RunSeconds(0.3);
    Place(player, At(at.trash));
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(player) == 0; }, 5));
    load[0]->FishInBucketAction(&at.bucket->GetSceneObject(), {}, 5.f, 0.f);  // blown off course
    game.H().RunSeconds(1.4);
    EXPECT_TRUE(load[0].IsAlive());
    game.H().RunSeconds(0.2);
    EXPECT_FALSE(load[0].IsAlive());
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "물고기 삭제 타임아웃으로 강제 삭제: "));
    EXPECT_TRUE(at.trash->ProcessingFish.empty());
}

// Before a stage change: what is on its way in and what the otters at the can carry is destroyed; an
// otter elsewhere keeps its load.
TEST_F(TrashCan, ForceDestroyAllFishClearsWhatIsAtTheCan) {
    OtterBase* atCan = NewPlayer(At(at.trash));
    OtterBase* elsewhere = NewCarrier();
    Settle();
    ASSERT_EQ(at.trash->OtterList.size(), 1u);
    const auto flying = Give(atCan, {kSnapper, kSnapper});
    game.H().RunFrames(1);
    ASSERT_EQ(at.trash->ProcessingFish.size(), 2u);
    const auto held = Give(atCan, {kMackerel});  // not dumped yet: no frame has run since
    const auto kept = Give(elsewhere, {kSnapper, kMackerel});

    at.trash->ForceDestroyAllFish();
    EXPECT_TRUE(AllGone(flying));
    EXPECT_TRUE(AllGone(held));
    EXPECT_TRUE(at.trash->ProcessingFish.empty());
    EXPECT_EQ(Carried(atCan), 0u);
    EXPECT_FALSE(atCan->IsCarry);
    EXPECT_EQ(Carried(elsewhere), 2u);
    for (const auto& item : kept) EXPECT_TRUE(item.IsAlive());
}

TEST_F(TrashCan, TheMoveToTheNextStageEmptiesItFirst) {
    OtterBase* atCan = NewPlayer(At(at.trash));
    Settle();
    const auto flying = Give(atCan, {kSnapper});
    game.H().RunFrames(1);
    const auto held = Give(atCan, {kMackerel});
    game.Root()->InGameSystem().NextGameStage(false);
    EXPECT_TRUE(AllGone(flying));
    EXPECT_TRUE(AllGone(held));
}

}  // namespace
