// The HUD's red dots as a player meets them: the upgrade button's dot lights while a one-time upgrade or
// a food level is affordable, the next-stage button's only when the stage can be left.
#include <gtest/gtest.h>

#include "Game/UI/HUD/HudTestKit.h"
#include "engine/core/SceneObject.h"

namespace {

bool DotShown(const eng::Transform* button) {
    const eng::SceneObject* dot =
        button ? testing_support::Harness::FindObject(button->GetSceneObject(), "RedDot") : nullptr;
    return dot && dot->ActiveSelf();
}

TEST(HudRedDots, FollowWhatTheMoneyCanBuy) {
    hud_test::Booted b;
    ASSERT_TRUE(b.booted);
    // The first one-time upgrade of stage 1 costs 40; at the start no food facility is open, so no food
    // level counts.
    struct Case {
        int money;
        bool upgradeDot;
    };
    for (const Case c : {Case{0, false}, Case{39, false}, Case{40, true}, Case{0, false}}) {
        b.game.Mode().SetMoney(eng::BigInteger(c.money));
        b.game.H().RunFrames(1);
        EXPECT_EQ(DotShown(b.Hud()->GetUpgradeBtn()), c.upgradeDot) << "with " << c.money;
        EXPECT_FALSE(DotShown(b.Hud()->GetNextStageBtn())) << "nothing is bought yet, with " << c.money;
    }
}

}  // namespace
