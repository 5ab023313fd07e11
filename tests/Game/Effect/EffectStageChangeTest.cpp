// Effects across a move to the next stage on the real game: the instances survive under the persistent
// roots, the "MAX" label of a destroyed otter goes back to its pool instead of pointing at it, and the
// new stage's plays reuse what the old stage returned.
#include <gtest/gtest.h>

#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/MoneyEffect.h"
#include "Game/Effect/TextEffectMax.h"
#include "Game/Effect/TextEffectMoney.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/World/OtterBase.h"

namespace {

TEST(EffectStageChange, EffectsSurviveTheMoveAndNonePointsAtTheOldStage) {
    shell_test::Game game;
    ASSERT_TRUE(game.BootToStage());
    game.H().RunSeconds(2.5);
    EffectSystem& effects = game.Root()->EffectSystem();
    OtterBase* player = game.Tycoon()->GetPlayer();
    ASSERT_NE(player, nullptr);

    // The player's otter asks for its own label at stage load.
    eng::Ref<TextEffectMax> label = player->MaxLabel;
    eng::Ref<MoneyEffect> coin;
    eng::Ref<TextEffectMoney> text;
    effects.MultiPlay<MoneyEffect>({}, [&](MoneyEffect* e) { coin = e; });
    effects.MultiPlay<TextEffectMoney>({}, [&](TextEffectMoney* e) { text = e; });
    ASSERT_TRUE(game.H().RunUntil(
        [&] {
            label = player->MaxLabel;
            return label && coin && text;
        },
        60));
    effects.ReturnMultiEffect(coin.Get());  // idle through the move
    // The money text is still showing, standing on nothing, when the move starts.

    InGameTycoon* before = game.Tycoon();
    game.Root()->InGameSystem().NextGameStage(false);
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() && game.Tycoon() != before; }, 240));
    game.H().RunFrames(3);

    ASSERT_TRUE(label && coin && text) << "effect instances live under the persistent roots";
    EXPECT_FALSE(label->GetSceneObject().ActiveSelf()) << "the new otter carries nothing yet";
    EXPECT_TRUE(text->GetSceneObject().ActiveSelf()) << "an effect that follows nothing is left to its user";

    // The new stage's otter and unlock spots get the same instances back.
    OtterBase* newPlayer = game.Tycoon()->GetPlayer();
    ASSERT_NE(newPlayer, nullptr);
    // The old otter's label went back to its pool when the otter was destroyed, and the new otter took it.
    EXPECT_EQ(newPlayer->MaxLabel.Get(), label.Get());
    ASSERT_NE(newPlayer->ProgressTr.Get(), nullptr) << "the otter's label anchor";
    EXPECT_EQ(label->TargetTr.Get(), newPlayer->ProgressTr.Get());
    EXPECT_EQ(effects.IdleCount<TextEffectMax>(), 0u);
    MoneyEffect* newCoin = nullptr;
    effects.MultiPlay<MoneyEffect>({}, [&](MoneyEffect* e) { newCoin = e; });
    EXPECT_EQ(newCoin, coin.Get());
    game.H().RunFrames(1);
    label->GetSceneObject().SetActive(true);
    game.H().RunFrames(1);
    EXPECT_NEAR(label->GetTransform().Position().x, newPlayer->GetTransform().Position().x, 1e-4f);
}

}  // namespace
