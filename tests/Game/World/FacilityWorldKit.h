#pragma once
// A booted game with a small facility template on stage 1: the checkout counter (unlock order 0, cost
// 100 here) and the first rack (order 1), each with its unlock spot, and a stand-in for the player's
// otter: a moving body on the "Player" layer that is moved onto and off a spot.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/Shell/ShellTestKit.h"
#include "Game/World/ContentsOpenComponent.h"
#include "Game/World/FacilityComponent.h"
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace facility_test {

inline const char* kTemplate = R"({
  "name": "FacilityTest",
  "children": [
    {"name": "Counter", "components": [
       {"type": "BoxCollider2D", "size": [1, 1]},
       {"type": "FacilityComponent", "FacilityTypeIdx": "CheckoutCounter", "RigidCol": "Counter",
        "FacilityOpenList": ["Counter/Open"], "ConsumerWaitTr": ["Counter/Q0", "Counter/Q1", "Counter/Q2"],
        "ContentsOpenComponent": "Counter/Spot"}],
     "children": [
       {"name": "Open"}, {"name": "Q0"}, {"name": "Q1"}, {"name": "Q2"},
       {"name": "Spot", "transform": {"position": [0, -2, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "SpriteRenderer"},
          {"type": "ContentsOpenComponent", "FacilitySprite": "Counter/Spot", "NewRoot": "Counter/Spot",
           "MoneyRootTr": "Counter"}]}]},
    {"name": "Rack", "transform": {"position": [10, 0, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1, 1]},
       {"type": "FacilityComponent", "FacilityTypeIdx": "RedSnapperDisplay", "RigidCol": "Rack",
        "FacilityOpenList": ["Rack/Open"], "ContentsOpenComponent": "Rack/Spot"}],
     "children": [
       {"name": "Open"},
       {"name": "Spot", "transform": {"position": [0, -2, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "ContentsOpenComponent", "NewRoot": "Rack/Spot", "MoneyRootTr": "Rack"}]}]}
  ]
})";

inline constexpr int kCounterCost = 100;

inline shell_test::Game::Options Options() {
    shell_test::Game::Options options;
    options.editAssets = [](const std::string& root) {
        shell_test::ReplaceFile(root, "FacilityTest", kTemplate);
        const std::string tablePath = root + "/Tables/StageFacilityInfo.json";
        // The temporary input stream closes at the end of this statement, before the same path is
        // opened again for writing below.
        nlohmann::json table = nlohmann::json::parse(std::ifstream(tablePath));
        for (nlohmann::json& row : table["mDataList"])
            if (row["stageidx"] == 1 && row["facilityidx"] == 1000) row["open_cost"] = kCounterCost;
        std::ofstream(tablePath) << table.dump(1);
    };
    return options;
}

class FacilityWorld : public testing::Test {
  protected:
    FacilityWorld() : game(Options()) {}

    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(2.5);  // the first cover lift is behind us
        eng::SceneObject* world = eng::Assets::InstantiateNow("FacilityTest");
        ASSERT_NE(world, nullptr);
        counter = world->GetTransform().Find("Counter")->GetSceneObject().GetComponent<FacilityComponent>();
        rack = world->GetTransform().Find("Rack")->GetSceneObject().GetComponent<FacilityComponent>();
        ASSERT_TRUE(counter && rack);
        counter->Init();
        rack->Init();
        // The spots' UI may take some frames to appear after Init, so the wait covers both and
        // fails the setup after its limit of 60; a fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(
            game.H().RunUntil([&] { return Spot(counter)->NewFacilityUI && Spot(rack)->NewFacilityUI; }, 60));

        eng::SceneObject* otter = eng::SceneObject::Create("PlayerStandIn");
        otter->SetLayer(eng::Layers::NameToLayer("Player"));
        // Moved away before it gets a body and collider, so that it never touches a facility or
        // spot during setup.
        otter->GetTransform().SetPosition(kAway);
        otter->AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
        otter->AddComponent<eng::physics::CircleCollider2D>(0.3f);
        player = otter;
        game.H().RunFrames(2);
    }

    // Dereferenced unchecked by StepOn, so a facility passed there needs its spot linked in the
    // template.
    static ContentsOpenComponent* Spot(FacilityComponent* f) { return f->ContentsOpenComponent.Get(); }
    static bool Shown(const eng::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }
    static bool Shown(const eng::SceneObject* o) { return o && o->ActiveSelf(); }
    void StepOn(FacilityComponent* f) {
        // The body is placed straight on the spot, not walked there; the frame that follows lets
        // the game notice the contact, so one frame on the spot has already passed when this
        // returns.
        player->GetTransform().SetPosition(Spot(f)->GetTransform().Position());
        game.H().RunFrames(1);
    }
    void StepOff() {
        player->GetTransform().SetPosition(kAway);
        game.H().RunFrames(1);
    }
    void SetMoney(int64_t money) { game.Mode().SetMoney(eng::BigInteger(money)); }
    eng::BigInteger Money() { return game.Mode().GetMoney().Value(); }
    double Now() const { return eng::Time::UnscaledTimeSinceStart(); }

    static constexpr eng::Vec3 kAway{-50.f, -50.f, 0.f};
    shell_test::Game game;
    FacilityComponent* counter = nullptr;
    FacilityComponent* rack = nullptr;
    eng::Ref<eng::SceneObject> player;
};

}  // namespace facility_test
