// What the player sees of the four world bubbles, drawn headless on the real stage at game size: the
// order bubble over a customer, a stock bubble, the trash can's and a broken station's. The frame is kept
// as PNG (world_bubbles_on_stage.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <optional>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/UI/InGame/UI_AmountBubble.h"
#include "Game/UI/InGame/UI_TrashCanBubble.h"
#include "Game/UI/InGame/UI_TroubleBubble.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class WorldBubblesLook : public camera_test::RenderedGameTest {
  protected:
    template <class T>
    T* Place(Vec3 at) {
        eng::SceneObject* owner = eng::SceneObject::Create("Owner");
        owner->GetTransform().SetPosition(at);
        T* loaded = nullptr;
        game->game.Root()->UISystem().LoadFloatingUI<T>([&](T* element) {
            element->Init(&owner->GetTransform());
            loaded = element;
        });
        EXPECT_TRUE(game->H().RunUntil([&] { return loaded != nullptr; }, 60));
        return loaded;
    }
};

TEST_F(WorldBubblesLook, FourBubblesStandOverTheirOwnersOnTheStage) {
    const Vec3 at = game->PlayerAt();
    ConsumerOrderUI* order = Place<ConsumerOrderUI>(at + Vec3{-3.f, 1.f, 0});
    UI_AmountBubble* stock = Place<UI_AmountBubble>(at + Vec3{3.f, 1.5f, 0});
    UI_TrashCanBubble* trash = Place<UI_TrashCanBubble>(at + Vec3{-3.f, -4.f, 0});
    UI_TroubleBubble* trouble = Place<UI_TroubleBubble>(at + Vec3{3.f, -4.f, 0});
    ASSERT_TRUE(order && stock && trash && trouble);
    order->Set(nullptr, 1, 1, 3);
    order->SetCountText(1);
    stock->Set(1);
    stock->SetValue(6, 8);
    game->H().RunFrames(2);

    renderer.OnRender();
    eng::gfx::Image frame;
    std::string error;
    ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
    EXPECT_FALSE(game->H().Screenshot("world_bubbles_on_stage").empty());

    // The world canvas draws 100 template px per world unit; each probe is a spot of the bubble's body
    // clear of its icon, text and bar.
    const Rgb orderBody = At(frame, order->GetTransform().Position() + Vec3{-0.4f, -0.28f, 0});
    EXPECT_GT(orderBody.r + orderBody.g + orderBody.b, 700) << "the order bubble is white";
    const Rgb stockBar = At(frame, stock->GetTransform().Position() + Vec3{0.1f, 0.02f, 0});
    EXPECT_GT(stockBar.b, stockBar.r + 60) << "the stock bar is filled blue three quarters";
    const Rgb alarm = At(frame, trouble->GetTransform().Position() + Vec3{-0.45f, 0.1f, 0});
    EXPECT_GT(alarm.r, 180);
    EXPECT_LT(alarm.g, 110) << "the trouble bubble is red";
    const Rgb trashBody = At(frame, trash->GetTransform().Position() + Vec3{-0.45f, 0.1f, 0});
    EXPECT_GT(trashBody.r + trashBody.g + trashBody.b, 700) << "the trash can bubble is white";
}

}  // namespace
