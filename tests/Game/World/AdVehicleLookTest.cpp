// What the player sees of the ad vehicle, drawn headless on the real stage at game size: the parked
// scooter with its pennant, the inviting bubble over it and the bonus under it. The frame is kept as PNG
// (ad_vehicle_on_stage.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/World/AdVehicleComponent.h"
#include "engine/assets/Assets.h"
#include "engine/gfx/Renderer.h"

namespace {

using eng::Vec3;

class AdVehicleLook : public camera_test::RenderedGameTest {};

TEST_F(AdVehicleLook, AParkedScooterWithItsPennantBubbleAndBonus) {
    eng::SceneObject* object = eng::Assets::InstantiateNow("Ad_Vehicle");
    ASSERT_NE(object, nullptr);
    AdVehicleComponent* vehicle = object->GetComponent<AdVehicleComponent>();
    ASSERT_NE(vehicle, nullptr);
    const Vec3 at = game->PlayerAt() + Vec3{2.5f, -1.5f, 0.f};
    object->GetTransform().SetPosition(at);
    vehicle->Init();
    ASSERT_TRUE(
        game->H().RunUntil([&] { return vehicle->BubbleUI.Get() && vehicle->VehicleTextUI.Get(); }, 60));
    game->H().RunFrames(2);

    renderer.OnRender();
    eng::gfx::Image frame;
    std::string error;
    ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
    EXPECT_FALSE(game->H().Screenshot("ad_vehicle_on_stage").empty());

    const Rgb deck = At(frame, at + Vec3{0.f, 0.19f, 0});
    EXPECT_GT(deck.r, 180);
    EXPECT_LT(deck.g, 110) << "the scooter's deck is red";
    const Rgb pennant = At(frame, at + Vec3{0.09f, 1.4f, 0});
    EXPECT_GT(pennant.r, 200);
    EXPECT_GT(pennant.g, 150);
    EXPECT_LT(pennant.b, 120) << "the pennant is yellow";
    const Rgb label =
        At(frame, vehicle->VehicleTextUI.Get()->GetTransform().Position() + Vec3{-0.6f, 0.f, 0});
    EXPECT_GT(label.g, label.r + 40) << "the bonus sits on green";
    const Rgb bubble = At(frame, vehicle->BubbleUI.Get()->GetTransform().Position() + Vec3{-0.55f, 0.3f, 0});
    EXPECT_GT(bubble.r + bubble.g + bubble.b, 650) << "the bubble is white";
}

}  // namespace
