// The HUD's boost widget on the booted game: while no boost runs it offers one for an ad and shows a
// boost's length; while one runs a tap does nothing and the text and gauge count down; and its gauge is
// never undefined, whatever the boost length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Game/Systems/BoostSystem.h"
#include "Game/UI/HUD/BoostTimeComponent.h"
#include "Game/UI/HUD/HudTestKit.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/ui/Image.h"

namespace {

using hud_test::Booted;

constexpr int32_t kUnlockFacility = 5;  // shows the boost button on stage 1

class HudBoost : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(b.booted);
        // A player who has seen the grill display's tutorial: its map would lie over the HUD.
        b.game.Data().Tutorial.Add("1");
        b.game.Stage()->FindFacility(kUnlockFacility)->OpenFacility();
        widget = b.Hud()->GetBoostBtn()->GetSceneObject().GetComponent<BoostTimeComponent>();
        ASSERT_NE(widget, nullptr);
    }
    BoostSystem& Boost() { return b.game.Root()->BoostSystem(); }
    std::string Text() const { return widget->BoostTimeText->GetText(); }
    bool BadgeShown() const { return widget->AdObj->ActiveSelf(); }
    float Gauge() const { return widget->BoostGauge->FillAmount(); }
    static std::string Time(int32_t seconds) { return ProjectUtility::GetTimeStringFormattingShort(seconds); }

    Booted b;
    BoostTimeComponent* widget = nullptr;
};

TEST_F(HudBoost, OffersAnAdWhileOffAndCountsDownWhileOn) {
    const int32_t length = Boost().boost_time;
    ASSERT_GT(length, 2);
    EXPECT_EQ(Text(), Time(length));
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Gauge(), 0.f);

    b.game.H().Tap(widget->GetSceneObject());
    ASSERT_TRUE(b.game.H().RunUntil([&] { return Boost().IsBoostOnProperty.Value(); }, 600))
        << "the rewarded ad (or its absence) grants the boost";
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Text(), Time(length));
    EXPECT_EQ(Gauge(), 1.f);

    b.game.Mode().SetBoostTime(length / 2);
    b.game.H().Tap(widget->GetSceneObject());
    b.game.H().RunSeconds(0.5);
    EXPECT_EQ(b.game.Mode().GetBoostTime().Value(), length / 2) << "a tap while it runs offers nothing";
    Boost().UpdateOneSecond();
    EXPECT_EQ(Text(), Time(length / 2 - 1));
    EXPECT_FLOAT_EQ(Gauge(), static_cast<float>(length / 2 - 1) / static_cast<float>(length));

    b.game.Mode().SetBoostTime(1);
    Boost().UpdateOneSecond();
    EXPECT_FALSE(Boost().IsBoostOnProperty.Value());
    EXPECT_EQ(Text(), Time(length)) << "the length of the next boost";
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Gauge(), 0.f);
}

TEST_F(HudBoost, TheGaugeIsAShareFromZeroToOneAndEmptyWithoutABoostLength) {
    struct Case {
        int32_t left, length;
        float fill;
    };
    for (const Case& c : {Case{90, 180, 0.5f}, Case{180, 180, 1.f}, Case{300, 180, 1.f}, Case{0, 180, 0.f},
                          Case{-4, 180, 0.f}, Case{0, 0, 0.f}, Case{5, 0, 0.f}, Case{5, -10, 0.f}})
        EXPECT_EQ(BoostTimeComponent::GaugeFill(c.left, c.length), c.fill) << c.left << " of " << c.length;

    Boost().boost_time = 0;  // a table without a boost length
    Boost().AddBoosTime();
    EXPECT_FALSE(std::isnan(Gauge()));
    EXPECT_EQ(Gauge(), 0.f);
}

}  // namespace
