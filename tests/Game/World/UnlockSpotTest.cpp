// The unlock spot on a booted stage: paying up to the cost while the player stands on it, opening the
// facility, the next spot in the unlock order, the camera focus, and a player short of money.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/MoneyEffect.h"
#include "Game/Shell/PanAndZoom.h"
#include "Game/World/FacilityWorldKit.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/UI/Base/WorldUI/NewFacilityUI.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

using facility_test::FacilityWorld;
using facility_test::kCounterCost;

struct Payment {
    int64_t amount;
    double at;  // seconds after the step onto the spot
};

class UnlockSpot : public FacilityWorld {
  protected:
    // Runs `seconds` and notes every payment into `f`, checking that each is charged to the player.
    std::vector<Payment> Watch(FacilityComponent* f, double seconds, double since) {
        std::vector<Payment> seen;
        const double end = Now() + seconds;
        while (Now() < end) {
            const eng::BigInteger paidBefore = f->GetFacilityData()->MoneyCount;
            const eng::BigInteger moneyBefore = Money();
            game.H().RunFrames(1);
            const eng::BigInteger paid = f->GetFacilityData()->MoneyCount - paidBefore;
            if (paid == 0) continue;
            EXPECT_EQ(moneyBefore - Money(), paid) << "the charge equals what the facility received";
            seen.push_back({paid.ToInt64().value_or(-1), Now() - since});
        }
        return seen;
    }
    static std::vector<int64_t> Amounts(const std::vector<Payment>& p) {
        std::vector<int64_t> out;
        for (const Payment& x : p) out.push_back(x.amount);
        return out;
    }
    void ExpectGaps(const std::vector<Payment>& p, const std::vector<double>& gaps) {
        ASSERT_EQ(p.size(), gaps.size());
        double previous = 0;
        constexpr double kFrame = 1.0 / 60.0;
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].at - previous, gaps[i], kFrame + 1e-6) << "tick " << i + 1;
            previous = p[i].at;
        }
    }
};

TEST_F(UnlockSpot, OnlyTheNextSpotAndLabelAreShownAtFirst) {
    EXPECT_TRUE(Shown(Spot(counter)));
    EXPECT_TRUE(Shown(Spot(counter)->NewFacilityUI.Get()));
    EXPECT_FALSE(Shown(Spot(rack)));
    EXPECT_FALSE(Shown(Spot(rack)->NewFacilityUI.Get()));
    EXPECT_TRUE(counter->RigidCol->IsTrigger()) << "otters pass through a closed facility";
    EXPECT_FALSE(Shown(counter->FacilityOpenList[0].Get()));
    EXPECT_EQ(Spot(counter)->GoalCount, kCounterCost);
    const eng::gfx::SpritePtr picture = Config::Instance()->GetIngameImg("Facility_CheckoutCounter");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Spot(counter)->GetSceneObject().GetComponent<eng::gfx::SpriteRenderer>()->GetSprite(), picture);
}

TEST_F(UnlockSpot, PaysGrowingStepsUpToTheCostThenOpens) {
    SetMoney(1000);
    StepOn(counter);
    const double since = Now();
    const std::vector<Payment> paid = Watch(counter, 1.5, since);
    EXPECT_EQ(Amounts(paid), (std::vector<int64_t>{1, 7, 43, 49}));
    ExpectGaps(paid, {0.2, 0.18, 0.16, 0.14});
    EXPECT_EQ(Money(), 1000 - kCounterCost);

    const FacilityData& record = *counter->GetFacilityData();
    EXPECT_TRUE(record.IsOpen);
    EXPECT_EQ(record.MoneyCount, kCounterCost);
    EXPECT_FALSE(counter->RigidCol->IsTrigger()) << "an open facility is a solid body";
    EXPECT_TRUE(Shown(counter->FacilityOpenList[0].Get()));
    EXPECT_EQ(game.Mode().GetStageData().NextFacilityOpenOrderProperty.Value(), 1);
    // The next spot in the unlock order takes over.
    EXPECT_FALSE(Shown(Spot(counter)));
    EXPECT_FALSE(Shown(Spot(counter)->NewFacilityUI.Get()));
    EXPECT_TRUE(Shown(Spot(rack)));
    EXPECT_TRUE(Shown(Spot(rack)->NewFacilityUI.Get()));
    EXPECT_FALSE(rack->GetFacilityData()->IsOpen);
    // One coin flew per tick; they are back in their pool to be reused.
    game.H().RunSeconds(1.5);
    const size_t idleCoins = game.Root()->EffectSystem().IdleCount<MoneyEffect>();
    EXPECT_GE(idleCoins, 1u);
    EXPECT_LE(idleCoins, 4u);
}

TEST_F(UnlockSpot, TheCameraVisitsTheNextSpotAndComesBack) {
    PanAndZoom* camera = game.Tycoon()->IngameCamera();
    ASSERT_NE(camera, nullptr);
    SetMoney(1000);
    StepOn(counter);
    ASSERT_TRUE(game.H().RunUntil([&] { return counter->IsOpenFacility(); }, 120));
    const double opened = Now();
    EXPECT_FALSE(camera->IsFocusing);
    ASSERT_TRUE(game.H().RunUntil([&] { return camera->IsFocusing; }, 120));
    EXPECT_NEAR(Now() - opened, 1.0, 1.0 / 30.0);
    ASSERT_TRUE(game.H().RunUntil([&] { return !camera->IsFocusing; }, 240));
    EXPECT_NEAR(Now() - opened, 3.0, 1.0 / 30.0);
}

TEST_F(UnlockSpot, ShortOfMoneyPaysWhatThereIsAndWaits) {
    SetMoney(30);
    StepOn(counter);
    const double since = Now();
    EXPECT_EQ(Amounts(Watch(counter, 2.0, since)), (std::vector<int64_t>{1, 7, 22}));
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(counter->IsOpenFacility());

    // Money coming in while the player waits on the spot is paid at the next tick, whatever the step.
    SetMoney(5);
    EXPECT_EQ(Amounts(Watch(counter, 1.0, Now())), (std::vector<int64_t>{5}));
    EXPECT_EQ(counter->GetFacilityData()->MoneyCount, 35);

    // Stepping off keeps what was paid; stepping on again starts the steps and the interval afresh.
    StepOff();
    SetMoney(1000);
    EXPECT_TRUE(Watch(counter, 0.5, Now()).empty()) << "nothing is paid off the spot";
    StepOn(counter);
    const double again = Now();
    const std::vector<Payment> paid = Watch(counter, 1.5, again);
    EXPECT_EQ(Amounts(paid), (std::vector<int64_t>{1, 7, 43, 14}));
    EXPECT_TRUE(counter->IsOpenFacility());
}

TEST_F(UnlockSpot, OnlyThePlayerLayerPays) {
    SetMoney(1000);
    player->SetLayer(eng::Layers::NameToLayer("CarryCasher"));
    StepOn(counter);
    EXPECT_TRUE(Watch(counter, 1.0, Now()).empty());
    EXPECT_FALSE(counter->IsOpenFacility());
}

TEST_F(UnlockSpot, CustomerSpotsTakeTurns) {
    std::vector<eng::SceneObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(counter->GetConsumerTr());
    EXPECT_EQ(got[0], counter->ConsumerWaitTr[0].Get());
    EXPECT_EQ(got[1], counter->ConsumerWaitTr[1].Get());
    EXPECT_EQ(got[2], counter->ConsumerWaitTr[2].Get());
    EXPECT_EQ(got[3], counter->ConsumerWaitTr[0].Get());
    EXPECT_EQ(rack->GetConsumerTr(), nullptr) << "no spots: none";
    EXPECT_EQ(counter->GetConsumerTr(3), nullptr);
    EXPECT_EQ(counter->GetConsumerTr(-1), nullptr);
    EXPECT_EQ(counter->GetConsumerTr(2), counter->ConsumerWaitTr[2].Get());
}

}  // namespace
