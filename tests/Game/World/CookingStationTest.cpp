// A cooking station: otters' ingredients into its slots, a dish once every slot holds a fish and the
// table has room, dishes handed from the table, the breakdown after break_count dishes and the repair.
#include <gtest/gtest.h>

#include <memory>

#include "CookWorldKit.h"
#include "Game/Data/UpgradeData.h"

namespace cook_test {
namespace {

using State = CookedComponent::State;

TEST_F(CookWorld, ADishTakesItsCookingTimeAndUsesOneFishOfEverySlot) {
    Stock(1);
    ASSERT_EQ(mackerelSlot->MaterialCount(), 1);
    ASSERT_EQ(snapperSlot->MaterialCount(), 1);
    EXPECT_FLOAT_EQ(station->CookingTime, 1.5f);  // cooking_cooltime 150
    RunFor(1.4f);
    EXPECT_EQ(station->CurState, State::Working);
    EXPECT_EQ(Animation(), "work");
    EXPECT_EQ(table->FoodCount(), 0);
    RunFor(0.2f);
    ASSERT_EQ(table->FoodCount(), 1);
    EXPECT_EQ(table->FoodCompleteGetCount().front()->GetFishIdx(), kDish);
    EXPECT_EQ(table->FoodCompleteGetCount().front()->CurState, FishComponent::State::Cook);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 0);
    EXPECT_EQ(snapperSlot->MaterialCount(), 0);
    EXPECT_EQ(station->CurState, State::Idle);
    EXPECT_EQ(Animation(), "idle");
}

TEST_F(CookWorld, OneEmptySlotCooksNothing) {
    const eng::Ref<CookedMaterialComponent> s(mackerelSlot);
    game.Stage()->CreateFish(&mackerelSlot->GetSceneObject(), kMackerel, FishComponent::State::None,
                             [s](FishComponent* f) { s->AddMaterial(f, 0.f); });
    RunFor(3.f);
    EXPECT_EQ(table->FoodCount(), 0);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 1);
    EXPECT_FALSE(station->IsCookStart);
}

TEST_F(CookWorld, AFullTablePausesCookingAndTakingADishResumesItWhereItStopped) {
    Stock(1);
    RunFor(0.5f);
    ASSERT_TRUE(station->IsCookStart);
    // Dishes that arrive while one cooks fill the table.
    const eng::Ref<CookTableComponent> t(table);
    for (int i = 0; i < kTableSize; ++i)
        game.Stage()->CreateFish(&table->GetSceneObject(), kDish, FishComponent::State::Cook,
                                 [t](FishComponent* f) { t->AddFood(f); });
    ASSERT_EQ(table->FoodCount(), kTableSize);
    RunFor(2.f);
    EXPECT_EQ(station->CurState, State::Idle);
    EXPECT_EQ(Animation(), "idle");
    EXPECT_TRUE(station->IsCookStart);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 1) << "paused, not finished";
    // A dish taken off: cooking goes on from the 0.5 s already cooked, still showing "idle".
    table->FoodComponetQueue.back()->ClearObj();
    table->FoodComponetQueue.pop_back();
    RunFor(0.9f);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 1);
    EXPECT_EQ(Animation(), "idle") << "a resumed dish does not go back to work";
    RunFor(0.15f);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 0);
    EXPECT_EQ(table->FoodCount(), kTableSize);
}

TEST_F(CookWorld, TheTableHandsDishesOldestFirstToAPlayerWithRoom) {
    Stock(2);
    RunFor(3.2f);
    ASSERT_EQ(table->FoodCount(), 2);
    const FishComponent* oldest = table->FoodCompleteGetCount().front().Get();
    OtterBase* player = NewPlayer(kTable);
    player->StartCarryCount = 5;
    Settle();
    RunFor(0.25f);
    ASSERT_EQ(player->GetFishComponentList().size(), 1u);
    EXPECT_EQ(player->GetFishComponentList().front().Get(), oldest);
    RunFor(0.25f);
    EXPECT_EQ(player->GetFishComponentList().size(), 2u);
    EXPECT_EQ(table->FoodCount(), 0);
}

TEST_F(CookWorld, OttersDropOnlyWhatASlotTakesAndKeepTheRest) {
    OtterBase* carrier = NewCarrier();
    carrier->StartCarryCount = 8;
    Give(carrier, {kMackerel, kMackerel, kMackerel, kMackerel, 5});
    ASSERT_EQ(carrier->GetFishComponentList().size(), 5u);
    Place(carrier, kArea);
    Settle();
    RunFor(2.f);  // 0.2 s a fish: ample
    EXPECT_EQ(mackerelSlot->MaterialCount(), kSlotSize);
    EXPECT_EQ(snapperSlot->MaterialCount(), 0);
    // The fourth mackerel has no room and kind 5 no slot: both stay in hand; nothing is lost.
    ASSERT_EQ(carrier->GetFishComponentList().size(), 2u);
    EXPECT_TRUE(station->IsMaterialMaxCheck(kMackerel));
    EXPECT_FALSE(station->IsMaterialMaxCheck(kSnapper));
    EXPECT_FALSE(station->IsMaterialMaxCheck(5));
    for (const eng::Ref<FishComponent>& fish : mackerelSlot->FishComponentList) {
        ASSERT_TRUE(fish);
        EXPECT_EQ(fish->GetFishIdx(), kMackerel);
    }
    EXPECT_EQ(carrier->CurState, OtterBase::OtterState::Wait);
}

TEST_F(CookWorld, TwoOttersSpeedTheTimerButFishStillMoveOneAtATime) {
    OtterBase* a = NewCarrier();
    OtterBase* b = NewCarrier();
    for (OtterBase* o : {a, b}) {
        o->StartCarryCount = 4;
        Give(o, {kSnapper});
        Place(o, kArea);
    }
    Settle();
    // Each frame the shared timer grows twice: the first fish moves after about 0.1 s.
    RunFor(0.15f);
    EXPECT_EQ(snapperSlot->MaterialCount(), 1);
    RunFor(0.05f);
    EXPECT_EQ(snapperSlot->MaterialCount(), 1) << "the remaining otter alone takes its 0.2 s";
    RunFor(0.3f);
    EXPECT_EQ(snapperSlot->MaterialCount(), 2);
}

TEST_F(CookWorld, BreaksTwoSecondsAfterTheLimitAndThePlayerRepairsIt) {
    OtterBase* taker = NewPlayer(kTable);
    taker->StartCarryCount = 10;
    Settle();
    Stock(kBreakAfter);
    RunFor(1.6f * kBreakAfter);
    EXPECT_EQ(taker->GetFishComponentList().size() + table->FoodComponetQueue.size(), size_t(kBreakAfter));
    EXPECT_NE(station->CurState, State::Break) << "the breakdown waits 2 s";
    RunFor(2.f);
    EXPECT_EQ(station->CurState, State::Break);
    EXPECT_EQ(Animation(), "break");
    EXPECT_TRUE(TroubleShown());
    EXPECT_EQ(BreakNotices(), 1u);
    EXPECT_EQ(station->CurBreakCount, 0);

    // Broken, it cooks nothing, though otters still fill its slots.
    Stock(1);
    RunFor(2.f);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 1);
    // A transport worker does not repair.
    OtterBase* carrier = NewCarrier(kArea);
    Settle();
    EXPECT_EQ(station->CurState, State::Break);
    Place(carrier, kAway);

    OtterBase* repairer = NewPlayer(kArea);
    Settle();
    // Repaired, it starts the next dish at once: the slots hold fish.
    EXPECT_EQ(station->CurState, State::Working);
    EXPECT_FALSE(TroubleShown());
    EXPECT_EQ(BreakNotices(), 0u);
    EXPECT_TRUE(station->FixObj->ActiveSelf());
    RunFor(1.1f);
    EXPECT_FALSE(station->FixObj->ActiveSelf());
    Place(repairer, kAway);
    RunFor(0.6f);  // the dish under way finishes after repair
    EXPECT_EQ(mackerelSlot->MaterialCount(), 0);
}

TEST_F(CookWorld, APendingBreakdownEndsWithTheStation) {
    OtterBase* taker = NewPlayer(kTable);
    taker->StartCarryCount = 10;
    Settle();
    Stock(kBreakAfter);
    RunFor(1.6f * kBreakAfter);
    ASSERT_EQ(station->CurBreakCount, kBreakAfter);
    station->GetSceneObject().Destroy();
    RunFor(3.f);
    for (const auto& notice : GameRoot::GetInstance()->UserData().CurMode()->GetNoticeCollections().Items())
        EXPECT_NE(notice->NotiIdx, static_cast<int32_t>(NoticeComponent::NoticeType::Break));
}

TEST_F(CookWorld, ANoticeOutlivingItsStationPointsAtNothing) {
    station->BreakMachine();
    ASSERT_EQ(BreakNotices(), 1u);
    auto& notices = GameRoot::GetInstance()->UserData().CurMode()->GetNoticeCollections();
    const std::shared_ptr<NoticeData> notice = notices.Items().back();
    station->GetSceneObject().Destroy();
    game.H().RunFrames(2);
    EXPECT_EQ(notice->Target.Get(), nullptr);
}

class NeverBreakingStation : public CookWorld {
  protected:
    NeverBreakingStation() : CookWorld(-1) {}
};

TEST_F(NeverBreakingStation, CooksOnWithoutBreaking) {
    OtterBase* taker = NewPlayer(kTable);
    taker->StartCarryCount = 10;
    Settle();
    Stock(kSlotSize);
    RunFor(1.6f * kSlotSize + 3.f);
    EXPECT_EQ(taker->GetFishComponentList().size() + table->FoodComponetQueue.size(), size_t(kSlotSize));
    EXPECT_NE(station->CurState, State::Break);
    EXPECT_EQ(station->CurBreakCount, 0);
}

class ZeroBreakStation : public CookWorld {
  protected:
    ZeroBreakStation() : CookWorld(0) {}
};

TEST_F(ZeroBreakStation, NeverFinishesADish) {
    Stock(1);
    RunFor(4.f);
    EXPECT_EQ(table->FoodCount(), 0);
    EXPECT_EQ(mackerelSlot->MaterialCount(), 1);
    EXPECT_TRUE(station->IsCookStart);
}

class FasterStation : public CookWorld {
  protected:
    FasterStation() : CookWorld(kBreakAfter, true) {}
};

// A CookingSpeedUp bought for this station takes its percentage off the cooking time at once.
TEST_F(FasterStation, ABoughtCookingSpeedUpShortensTheCookingTime) {
    EXPECT_FLOAT_EQ(station->CookingTime, 1.5f);
    const std::shared_ptr<UpgradeData> row =
        game.Mode().GetUpgradeGroupData().FindUpgradeData(kCookingSpeedUpIdx);
    ASSERT_NE(row, nullptr);
    station->Init();  // the row's record is made when first looked up, as the upgrade screen does
    row->UpgradeGet();
    EXPECT_FLOAT_EQ(station->CookingTime, 1.5f - 1.5f * 20.f / 100.f);
    Stock(1);
    RunFor(1.1f);
    EXPECT_EQ(table->FoodCount(), 0);
    RunFor(0.2f);
    EXPECT_EQ(table->FoodCount(), 1) << "done after 1.2 s";
}

}  // namespace
}  // namespace cook_test
