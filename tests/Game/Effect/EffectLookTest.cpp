// What the player sees of the effects in the real game, drawn headless on its stage: a coin with its
// sparks, a money text and the "MAX" label over the player's otter. The frame is kept as PNG
// (effects_on_stage.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <optional>

#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/MoneyEffect.h"
#include "Game/Effect/TextEffectMax.h"
#include "Game/Effect/TextEffectMoney.h"
#include "Game/Shell/RenderedGameTest.h"
#include "Game/World/OtterBase.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class EffectLook : public camera_test::RenderedGameTest {
  protected:
};

TEST_F(EffectLook, CoinMoneyTextAndMaxLabelShowOnTheStageUnderThePersistentRoots) {
    GameRoot& root = *game->game.Root();
    EffectSystem& effects = root.EffectSystem();
    OtterBase* player = game->Player();
    ASSERT_NE(player, nullptr);
    const Vec3 at = game->PlayerAt();

    MoneyEffect* coin = nullptr;
    TextEffectMoney* text = nullptr;
    TextEffectMax* label = nullptr;
    effects.MultiPlay<MoneyEffect>(at + Vec3{2.5f, -1.f, 0}, [&](MoneyEffect* e) { coin = e; });
    effects.MultiPlay<TextEffectMoney>(at + Vec3{-2.5f, 0, 0}, [&](TextEffectMoney* e) {
        e->SetAutoRemove(true, 1.5f);
        e->SetText(eng::BigInteger(12345));
        text = e;
    });
    // Over the otter's head, where its progress ring sits.
    eng::SceneObject* progressTr = eng::SceneObject::Create("ProgressTr");
    progressTr->GetTransform().SetParent(&player->GetTransform(), false);
    progressTr->GetTransform().SetLocalPosition({0, 1.9f, 0});
    effects.MultiPlay<TextEffectMax>(at, [&](TextEffectMax* e) {
        e->Init(progressTr);
        label = e;
    });
    ASSERT_TRUE(game->H().RunUntil([&] { return coin && text && label; }, 60));
    EXPECT_EQ(coin->GetSceneObject().Parent(), &root.GetSceneObject());
    EXPECT_EQ(text->GetSceneObject().Parent(), &root.WorldCanvas->GetSceneObject());
    EXPECT_EQ(label->GetSceneObject().Parent(), &root.WorldCanvas->GetSceneObject());
    game->H().RunFrames(6);  // the sparks spread out

    renderer.OnRender();
    eng::gfx::Image frame;
    std::string error;
    ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
    EXPECT_FALSE(game->H().Screenshot("effects_on_stage").empty());

    const Rgb gold = At(frame, coin->GetTransform().Position());
    EXPECT_GT(gold.r, 170);
    EXPECT_GT(gold.g, 110);
    EXPECT_LT(gold.b, gold.g) << "the coin is gold";
    const Rgb pill = At(frame, label->GetTransform().Position() + Vec3{0.5f, 0, 0});  // right of "MAX"
    EXPECT_GT(pill.r, 180);
    EXPECT_LT(pill.g, 110) << "the MAX label sits on its red pill over the otter";
    const Rgb panel = At(frame, text->GetTransform().Position() + Vec3{0, 1.9f, 0});  // above the amount
    EXPECT_LT(panel.r + panel.g + panel.b, 300) << "the money text sits on its dark label";
}

}  // namespace
