#pragma once
// A booted game whose stage 1 has two vehicle points far apart and nothing else, with the ad vehicle
// unlocked (facility 2 of stage 1 open) and short timers: the vehicle comes after 3 s, stays 5 s, a ride
// lasts 4 s and costs 5 cash. The player's otter has a moving body, so that it enters the vehicle's area
// when placed on it. The root's one-second tick runs only when a test asks for it (Tick), so the timers
// move exactly as the test says. The vehicle popup is by default a small one (its buttons and texts, no
// look and no animation, so that it opens and closes within a frame); the world can also have the
// game's own popup, or none at all, and the simulated ad network's settings patched.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/HUD/NoticeComponent.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/World/AdVehicleComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace vehicle_test {

inline const char* kStage = R"({
  "name": "InGame1_1",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "AdVehicleTrList": ["Point0", "Point1"]}],
  "children": [
    {"name": "Point0", "transform": {"position": [5, 3, 0]}},
    {"name": "Point1", "transform": {"position": [-5, 3, 0]}}
  ]
})";

inline const char* kPopup = R"({
  "name": "PopupVehicle",
  "components": [
    {"type": "Canvas", "sortingLayer": "Popup"},
    {"type": "PopupVehicle", "uiType": "Popup", "closeBtn": "Close", "touchLockTime": 0,
     "MinuteText": "Minutes", "CostText": "Cost", "BuffValueText": "Buff", "AdBtn": "Ad", "CashBtn": "Cash"}
  ],
  "children": [
    {"name": "Close", "components": [{"type": "Button"}]},
    {"name": "Ad", "components": [{"type": "Button"}]},
    {"name": "Cash", "components": [{"type": "Button"}]},
    {"name": "Minutes", "components": [{"type": "Text"}]},
    {"name": "Cost", "components": [{"type": "Text"}]},
    {"name": "Buff", "components": [{"type": "Text", "text": "template"}]}
  ]
})";

inline constexpr int32_t kShowTime = 3;
inline constexpr int32_t kStay = 5;
inline constexpr int32_t kRide = 4;
inline constexpr int32_t kPrice = 5;
inline constexpr int32_t kUnlockFacility = 2;  // ContentsOpenCheck's ad-vehicle row: facility 2, stage 1

enum class PopupTemplate { Small, Shipped, Missing };

struct WorldOptions {
    PopupTemplate popup = PopupTemplate::Small;
    // Fields of AdSettings' "network" object that replace the repository's values (JSON).
    std::string adNetwork = "{}";
};

inline void SetDefine(nlohmann::json& table, const char* key, int value) {
    for (nlohmann::json& row : table["mDataList"])
        if (row["index"] == key) row["value"] = value;
}

inline shell_test::Game::Options GameOptions(WorldOptions world) {
    shell_test::Game::Options options;
    options.editAssets = [world](const std::string& root) {
        shell_test::ReplaceFile(root, "InGame1_1", kStage);
        if (world.popup == PopupTemplate::Small)
            shell_test::ReplaceFile(root, "UI/Popup/PopupVehicle", kPopup);
        else if (world.popup == PopupTemplate::Missing)
            shell_test::RemoveAddress(root, "UI/Popup/PopupVehicle");
        const std::string adPath = root + "/Settings/AdSettings.json";
        nlohmann::json ads = nlohmann::json::parse(std::ifstream(adPath), nullptr, true, true);
        ads["network"].merge_patch(nlohmann::json::parse(world.adNetwork));
        std::ofstream(adPath) << ads.dump(1);
        const std::string path = root + "/Tables/Define.json";
        nlohmann::json define = nlohmann::json::parse(std::ifstream(path), nullptr, true, true);
        SetDefine(define, "ad_vehicle_show_time", kShowTime);
        SetDefine(define, "ad_vehicle_time", kStay);
        SetDefine(define, "ad_ride_time", kRide);
        SetDefine(define, "ride_cash_value", kPrice);
        std::ofstream(path) << define.dump(1);
    };
    return options;
}

class VehicleWorld : public testing::Test {
  protected:
    explicit VehicleWorld(WorldOptions world = {}) : game(GameOptions(world)) {}

    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(2.5);  // the first cover lift is behind us
        stage = game.Stage();
        ASSERT_NE(stage, nullptr);
        game.Mode().GetStageData().FindFacilityData(kUnlockFacility)->IsOpen = true;
        player = game.Tycoon()->GetPlayer();
        ASSERT_NE(player, nullptr);
        player->GetSceneObject().AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
        player->GetSceneObject().AddComponent<eng::physics::CircleCollider2D>(0.3f);
        player->GetTransform().SetPosition(kAway);
        HoldTicks();
        game.H().RunFrames(2);
    }

    VehicleSystem& Vehicles() { return game.Root()->VehicleSystem(); }
    AdVehicleComponent* Vehicle() const { return stage->AdVehicleComponent.Get(); }
    bool VehicleShown() const { return Vehicle() && Vehicle()->GetSceneObject().ActiveSelf(); }
    static bool VehicleShownOn(const InGameStage& on) {
        const AdVehicleComponent* v = on.AdVehicleComponent.Get();
        return v && v->GetSceneObject().ActiveSelf();
    }

    // The accumulator of the root's tick is held far below a second, so frames never tick by themselves.
    void HoldTicks() { game.Root()->deltaTime = -1e6f; }
    // `n` ticks of the root's one-second step, each in a frame that adds no time.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            game.Root()->deltaTime = 1.f;
            game.H().RunFrame(0.0);
        }
        HoldTicks();
    }
    // The appearance count's ticks, then the frames until the vehicle has arrived (its template, its
    // bubble and label).
    void TickUntilShown() {
        Tick(kShowTime);
        ASSERT_TRUE(game.H().RunUntil(
            [&] { return VehicleShown() && Vehicle()->BubbleUI.Get() && Vehicle()->VehicleTextUI.Get(); },
            30));
    }

    // The player's otter placed on the vehicle, or away, in the given state; the contact comes with the
    // next physics step.
    void StandOnVehicle(OtterBase::OtterState state = OtterBase::OtterState::Idle) {
        player->ChangeState(state);
        player->GetTransform().SetPosition(Vehicle()->GetTransform().Position());
        game.H().RunFrames(3);
    }
    void StepAway() {
        player->GetTransform().SetPosition(kAway);
        game.H().RunFrames(3);
    }

    PopupVehicle* Popup() { return game.Root()->UISystem().GetUI<PopupVehicle>(); }
    bool PopupOpen() {
        PopupVehicle* popup = Popup();
        return popup && popup->GetSceneObject().ActiveSelf() && !popup->IsHiding();
    }

    // The current data set's notices of the vehicle's kind.
    std::vector<std::shared_ptr<NoticeData>> VehicleNotices() {
        std::vector<std::shared_ptr<NoticeData>> found;
        for (const auto& n : game.Mode().GetNoticeCollections())
            if (n->NotiIdx == static_cast<int32_t>(NoticeComponent::NoticeType::Seaweed)) found.push_back(n);
        return found;
    }

    static constexpr eng::Vec3 kAway{0.f, -6.f, 0.f};
    shell_test::Game game;
    InGameStage* stage = nullptr;
    OtterBase* player = nullptr;
};

}  // namespace vehicle_test
