// The otter's state → animation names, its carried stack with the capacity and the MAX label, and its
// speeds from the tunables and the bought upgrades.
#include <string>

#include "Game/World/OtterFixture.h"

namespace world_test {
namespace {

using State = OtterBase::OtterState;

TEST_F(OtterFixture, EachStatePlaysItsAnimationOnTheRigCarryingOrNot) {
    InitOtter();
    struct Case {
        State state;
        bool carrying;
        std::string name;  // "" = never played: the rig keeps what it played before
        bool loop;
    };
    const Case cases[] = {
        {State::Move, false, "move", true},           {State::Move, true, "carry", true},
        {State::Carry, true, "carryidle", true},      {State::Wait, false, "idle", true},
        {State::Fishing, false, "fishingidle", true}, {State::Sleep, false, "napstart", false},
        {State::Counter, false, "counter", true},     {State::Work, false, "", true},
        {State::SleepMove, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        otter->IsCarry = c.carrying;
        otter->ChangeState(State::Idle);
        ASSERT_TRUE(rig->SetAnimation("napend", false));
        otter->PlayAnimation(c.state, "ignored", c.loop);
        EXPECT_EQ(otter->CurState, c.state);
        EXPECT_EQ(otter->CurAnimName, c.name);
        EXPECT_EQ(std::string(rig->AnimationName()), c.name.empty() ? "napend" : c.name);
        if (!c.name.empty()) {
            EXPECT_EQ(rig->Loop(), c.loop);
        }
    }
    // The same state again changes nothing, so holding the stick does not restart the walk cycle.
    otter->IsCarry = false;
    otter->PlayAnimation(State::Move);
    rig->Advance(0.3f);
    otter->PlayAnimation(State::Move);
    EXPECT_FLOAT_EQ(rig->Time(), 0.3f);
    // Skins by name; an unknown one is refused and the current one kept.
    EXPECT_TRUE(otter->SetSkin("otter_grey"));
    EXPECT_FALSE(otter->SetSkin("otter_purple"));
    EXPECT_EQ(rig->SkinName(), "otter_grey");
}

TEST_F(OtterFixture, LoadFillsToCapacityWithTheMaxLabelShownOnlyWhileFull) {
    upgrades[UT::PlayerCapacityUp] = 2.9f;  // truncated: 3 + 2
    InitOtter();
    ASSERT_NE(otter->MaxLabel.Get(), nullptr);
    EXPECT_EQ(otter->StartCarryCount, 5);
    EXPECT_FALSE(Active(otter->MaxLabel.Get()));

    FishComponent* fish[5];
    for (int i = 0; i < 5; ++i) {
        fish[i] = NewFish(i == 2 ? 7 : 1);
        EXPECT_FALSE(otter->IsMaxFishCheck());
        otter->AddFish(fish[i]);
        EXPECT_EQ(Active(otter->MaxLabel.Get()), i == 4) << "after item " << i + 1;
        // Flies into the hands, then rides stacked on the otter, each a step above the one below.
        EXPECT_FALSE(fish[i]->IsTracking);
        h.RunUntil([&] { return fish[i]->IsTracking; }, 60);
        EXPECT_EQ(fish[i]->GetTransform().Parent(), &otter->GetTransform());
        EXPECT_FLOAT_EQ(fish[i]->GetTransform().LocalPosition().y, 0.15f * static_cast<float>(i));
        if (i < 4) {
            EXPECT_EQ(otter->CurState, State::Carry);
        }
    }
    // Full: standing again while the carrying animation goes on.
    EXPECT_TRUE(otter->IsMaxFishCheck());
    EXPECT_EQ(otter->CurState, State::Idle);
    EXPECT_EQ(std::string(rig->AnimationName()), "carryidle");
    EXPECT_EQ(otter->GetFacilityFish(7), fish[2]);
    EXPECT_EQ(otter->GetFacilityFish(9), nullptr);

    // One put down: the label goes, and the stack closes its gap.
    otter->RemoveFish(fish[2]);
    EXPECT_FALSE(Active(otter->MaxLabel.Get()));
    otter->SortFish();
    EXPECT_FLOAT_EQ(fish[3]->GetTransform().LocalPosition().y, 0.3f);
    EXPECT_EQ(otter->GetFacilityFish(7), nullptr);
    otter->AddFish(NewFish());
    EXPECT_TRUE(Active(otter->MaxLabel.Get()));

    // Init empties the load and hides the label it keeps.
    TextEffectMax* label = otter->MaxLabel.Get();
    otter->Init();
    EXPECT_TRUE(otter->GetFishComponentList().empty());
    EXPECT_EQ(otter->MaxLabel.Get(), label);
    EXPECT_FALSE(Active(label));
}

TEST_F(OtterFixture, PuttingDownTheLastItemReplaysIdleEvenWhenAlreadyIdle) {
    env.player_start_carry_count = 1;
    InitOtter();
    FishComponent* f = NewFish();
    otter->AddFish(f);
    ASSERT_EQ(otter->CurState, State::Idle);  // full
    otter->RemoveFish(f);
    otter->CarryStart(false);
    EXPECT_EQ(otter->CurState, State::Idle);
    EXPECT_EQ(std::string(rig->AnimationName()), "idle");
    EXPECT_FALSE(otter->IsCarry);
}

TEST_F(OtterFixture, CapacityAndSpeedFollowTheUnitTypeTunablesAndUpgrades) {
    otter->default_player_speed = 5;
    upgrades[UT::PlayerCapacityUp] = 1.f;
    upgrades[UT::TransportStaffCapacityUp] = 4.f;
    upgrades[UT::PlayerSpeedUp] = 20.f;
    eng::SceneObject* marker = eng::SceneObject::Create("SpeedUp");
    otter->SpeedUpObj = marker;

    InitOtter(OtterBase::OtterType::Player);
    EXPECT_EQ(otter->StartCarryCount, 3 + 1);
    EXPECT_FLOAT_EQ(otter->PlayerSpeed, 3.f * 20.f / 100.f + 5.f);  // of the workers' speed
    EXPECT_FLOAT_EQ(otter->CasherMoveSpeed, 3.f);
    EXPECT_TRUE(marker->ActiveSelf());

    upgrades[UT::PlayerSpeedUp] = 0.f;
    otter->SetPlayerSpeed();
    EXPECT_FLOAT_EQ(otter->PlayerSpeed, 5.f);
    EXPECT_FALSE(marker->ActiveSelf());

    // A transport worker: its own capacity; the player's speed rule does not touch it.
    otter->PlayerSpeed = 1.f;
    upgrades[UT::PlayerSpeedUp] = 50.f;
    InitOtter(OtterBase::OtterType::CarryCasher);
    EXPECT_EQ(otter->StartCarryCount, 2 + 4);
    EXPECT_FLOAT_EQ(otter->PlayerSpeed, 1.f);
    EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(OtterFixture, CoolTimeRingShowsWhileAboveZeroAndFollowsTheOtter) {
    InitOtter();
    CooltimeProgress* bar = otter->Progress.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Active(bar));
    PlaceOtter({2.f, 1.f});
    otter->CoolTimeActive(0.4f);
    EXPECT_TRUE(Active(bar));
    EXPECT_FLOAT_EQ(bar->Progress->FillAmount(), 0.4f);
    h.RunFrames(1);
    EXPECT_NEAR(bar->GetTransform().Position().x, 2.f + bar->OffsetVec.x, 1e-4f);
    otter->CoolTimeActive(0.f);
    EXPECT_FALSE(Active(bar));
    // A fishing otter that walks off loses its ring; another state change keeps it.
    otter->CoolTimeActive(0.7f);
    otter->ChangeState(State::Fishing);
    otter->ChangeState(State::Idle);
    EXPECT_TRUE(Active(bar));
    otter->ChangeState(State::Fishing);
    otter->ChangeState(State::Move);
    EXPECT_FALSE(Active(bar));
    // Init hides it and keeps the same ring.
    otter->CoolTimeActive(0.7f);
    otter->Init();
    EXPECT_EQ(otter->Progress.Get(), bar);
    EXPECT_FALSE(Active(bar));
}

}  // namespace
}  // namespace world_test
