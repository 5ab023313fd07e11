// The player's otter in the booted game: upgrades bought after set-up change its capacity and speed at
// once, and a vehicle speeds it up and switches it to the riding animations from its next state change.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/UpgradeData.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/OtterBase.h"

namespace {

using UT = UpgradeSystem::UpgradeType;
using State = OtterBase::OtterState;

class PlayerOtter : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        player = game.Tycoon()->GetPlayer();
        ASSERT_NE(player, nullptr);
    }
    std::shared_ptr<UpgradeData> Row(UT type) {
        for (const auto& row : game.Mode().GetUpgradeGroupData().StageUpgradeCollectionList)
            if (row->UpgradeType == static_cast<int32_t>(type)) return row;
        return nullptr;
    }
    shell_test::Game game;
    OtterBase* player = nullptr;
};

TEST_F(PlayerOtter, UpgradesBoughtLaterApplyAtOnce) {
    // Stage 1's tables: 4 items, speed 5 and the workers' 3.5; capacity +2 and speed +15 % to buy.
    ASSERT_EQ(player->StartCarryCount, 4);
    ASSERT_FLOAT_EQ(player->PlayerSpeed, 5.f);
    auto capacity = Row(UT::PlayerCapacityUp);
    auto speed = Row(UT::PlayerSpeedUp);
    ASSERT_TRUE(capacity && speed);
    capacity->IsBuyCheckProperty.SetValue(true);
    EXPECT_EQ(player->StartCarryCount, 6);
    speed->IsBuyCheckProperty.SetValue(true);
    EXPECT_FLOAT_EQ(player->PlayerSpeed, 3.5f * 15.f / 100.f + 5.f);
}

TEST_F(PlayerOtter, AVehicleSpeedsUpAndRidesFromTheNextStateChange) {
    ASSERT_EQ(player->CurState, State::Idle);
    const std::string before = player->CurAnimName;
    game.Mode().GetPlayerData().VehiclePropertyIdx.SetValue(1);  // buff 50 %
    EXPECT_FLOAT_EQ(player->PlayerSpeed, 5.f + 5.f * 50.f / 100.f);
    EXPECT_EQ(player->CurAnimName, before) << "standing Idle: the animation stays until the state changes";
    player->PlayAnimation(State::Move);
    EXPECT_EQ(player->CurAnimName, "vehicle_1_move");
    player->PlayAnimation(State::Idle);
    EXPECT_EQ(player->CurAnimName, "vehicle_1_idle");

    game.Mode().GetPlayerData().VehiclePropertyIdx.SetValue(0);
    EXPECT_FLOAT_EQ(player->PlayerSpeed, 5.f);
    player->PlayAnimation(State::Move);
    EXPECT_EQ(player->CurAnimName, "move");
}

}  // namespace
