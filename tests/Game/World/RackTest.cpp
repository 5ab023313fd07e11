// Display racks: intake from the otters in the area (one item per 0.2 s, only the rack's kind, up to the
// capacity and the last slot), the capacity upgrades aimed at the rack, and the customer's take.
#include <gtest/gtest.h>

#include <string>

#include "Game/World/FishRackWorldKit.h"

namespace {

using fishrack_test::FishRackWorld;
using fishrack_test::kMackerel;
using fishrack_test::kRackCapacity;
using fishrack_test::kSnapper;
using State = OtterBase::OtterState;

using Rack = FishRackWorld;

constexpr int32_t kShelfUpForRack1 = 5;   // upgrade rows of stage 1: ShelfCapacityUp 4 at rack 1 ...
constexpr int32_t kShelfUpForRack5 = 11;  // ... and at rack 5

std::string BubbleText(RackComponent* rack) {
    return rack->AmountUI.Get()->AmountCountText->GetText();
}

TEST_F(Rack, TakesItsOwnKindOneItemPer0_2sUpToItsCapacity) {
    RackComponent* rack = at.snapperRack;
    OtterBase* first = NewPlayer();
    const auto load = Give(first, {kSnapper, kMackerel, kSnapper, kSnapper});
    game.H().RunSeconds(0.3);  // in its hands
    Place(first, At(rack));
    Settle();
    ASSERT_EQ(rack->TargetOtterList.size(), 1u);
    game.H().RunSeconds(0.1);  // about 0.15 s in the area
    EXPECT_EQ(Stored(rack), 0);
    game.H().RunSeconds(0.1);
    EXPECT_EQ(Stored(rack), 1) << "one after 0.2 s";
    game.H().RunSeconds(0.2);
    EXPECT_EQ(Stored(rack), 2);
    game.H().RunSeconds(0.2);
    EXPECT_EQ(Stored(rack), 3);
    game.H().RunSeconds(0.6);
    EXPECT_EQ(Stored(rack), 3) << "the mackerel is not this rack's";
    ASSERT_EQ(Carried(first), 1u);
    EXPECT_EQ(first->GetFishComponentList()[0], load[1]);
    EXPECT_TRUE(first->IsCarry) << "still holding the mackerel";
    const auto& stock = rack->GetFishComponentList();
    ASSERT_EQ(stock.size(), 3u);
    EXPECT_EQ(stock[0], load[0]) << "its first red snapper goes first";
    for (size_t k = 0; k < stock.size(); ++k)
        EXPECT_EQ(At(stock[k].Get()), rack->FishTrList[k]->GetTransform().Position()) << "on slot " << k;
    EXPECT_EQ(BubbleText(rack), "3/4");
    Place(first, kAway);

    // Two more otters with red snappers, one long frame: one item fills the rack and nothing more.
    OtterBase* second = NewPlayer();
    OtterBase* third = NewCarrier();
    Give(second, {kSnapper, kSnapper});
    Give(third, {kSnapper});
    game.H().RunSeconds(0.3);
    Place(second, At(rack));
    Place(third, At(rack));
    Settle();
    ASSERT_EQ(rack->TargetOtterList.size(), 2u);
    game.H().RunFrame(0.333);
    game.H().RunSeconds(0.6);
    EXPECT_EQ(Stored(rack), kRackCapacity);
    EXPECT_EQ(rack->GetFishComponentList().size(), static_cast<size_t>(kRackCapacity));
    EXPECT_EQ(Carried(second) + Carried(third), 2u);
    EXPECT_EQ(BubbleText(rack), "4/4");

    // A customer takes the item stocked last.
    const eng::Ref<FishComponent> top = rack->GetFishComponentList().back();
    rack->RemoveFish();
    EXPECT_EQ(Stored(rack), kRackCapacity - 1);
    ASSERT_EQ(rack->GetFishComponentList().size(), 3u);
    EXPECT_NE(rack->GetFishComponentList().back(), top);
    EXPECT_EQ(BubbleText(rack), "3/4");
}

// A transport worker walking through a rack's area gives nothing; the player walking through does.
TEST_F(Rack, OnlyThePlayerIsServedWhileWalking) {
    struct Case {
        const char* name;
        bool player;
        int stored;
    };
    for (const Case c : {Case{"worker", false, 0}, Case{"player", true, 1}}) {
        SCOPED_TRACE(c.name);
        OtterBase* otter = c.player ? NewPlayer() : NewCarrier();
        Give(otter, {kMackerel});
        game.H().RunSeconds(0.3);
        Place(otter, At(at.mackerelRack));
        otter->PlayAnimation(State::Move);
        game.H().RunSeconds(0.5);
        EXPECT_EQ(Stored(at.mackerelRack), c.stored);
        Place(otter, kAway);
        Settle();
    }
}

// An item beyond the slots the layout gives stays in the otter's hands, with an error naming the rack.
TEST_F(Rack, TakesNothingPastItsLastSlot) {
    OtterBase* player = NewPlayer();
    Give(player, {kMackerel, kMackerel, kMackerel});
    game.H().RunSeconds(0.3);
    Place(player, At(at.mackerelRack));
    game.H().RunSeconds(1.2);
    EXPECT_EQ(Stored(at.mackerelRack), 2);
    EXPECT_EQ(Carried(player), 1u);
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "RackComponent 'RackMackerel': no slot 2"));
}

TEST_F(Rack, CapacityGrowsWithTheShelfUpgradeAimedAtIt) {
    UpgradeGroupData& upgrades = game.Mode().GetUpgradeGroupData();
    upgrades.FindUpgradeData(kShelfUpForRack5)->UpgradeGet();
    EXPECT_EQ(at.snapperRack->CapacityMaxCount, kRackCapacity) << "aimed at another rack";
    upgrades.FindUpgradeData(kShelfUpForRack1)->UpgradeGet();
    EXPECT_EQ(at.snapperRack->CapacityMaxCount, kRackCapacity + 4);
    EXPECT_EQ(BubbleText(at.snapperRack), "0/8");
    EXPECT_FALSE(at.snapperRack->IsMaxCountCheck());
}

}  // namespace
