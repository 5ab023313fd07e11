#pragma once
// A booted game whose stage 1 is a small shop: a 16 x 16 floor navmesh, the checkout counter with three
// queue spots in a row, the red-snapper rack with one customer spot, two start points, the two exit
// points and the checkout worker's post. Both facilities are open, so the only route of stage 1 that
// qualifies is "two red snappers from rack 1, then the counter". A red snapper sells for 38 at level 1 and
// the stage's revenue_buff_profit is 150 (the tables are edited for it). The player's otter has a body, so
// that it touches the counter when moved against it.
//
//     CustomerWorld: Stock(n) puts n red snappers on the rack, Spawn(i) brings a customer to start point i.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/World/Consumer.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/FishComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/RackComponent.h"
#include "Game/World/StageNavSurface.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace customer_test {

inline const char* kStage = R"({
  "name": "InGame1_1",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "StartWayPointTrList": ["Start0", "Start1"], "EndTr": "End", "MiddleEndTr": "Middle",
                  "FacilityList": ["Counter", "Rack"], "RackComponentList": ["Rack"], "CounterComponent": "Counter",
                  "CounterCasherTr": "CasherPost"}],
  "children": [
    {"name": "Start0", "transform": {"position": [6, -6, 0]}},
    {"name": "Start1", "transform": {"position": [-1, -6, 0]}},
    {"name": "Middle", "transform": {"position": [-6, 0, 0]}},
    {"name": "End", "transform": {"position": [-7, -7, 0]}},
    {"name": "CasherPost", "transform": {"position": [-4, 5.5, 0]}},
    {"name": "Counter", "transform": {"position": [-4, 4, 0]},
     "components": [{"type": "BoxCollider2D", "size": [2, 1]},
                    {"type": "CounterComponent", "FacilityTypeIdx": "CheckoutCounter", "RigidCol": "Counter",
                     "ConsumerWaitTr": ["Counter/Q0", "Counter/Q1", "Counter/Q2"]}],
     "children": [{"name": "Q0", "transform": {"position": [0, -1.5, 0]}},
                  {"name": "Q1", "transform": {"position": [1.5, -1.5, 0]}},
                  {"name": "Q2", "transform": {"position": [3, -1.5, 0]}}]},
    {"name": "Rack", "transform": {"position": [4, 2, 0]},
     "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                    {"type": "RackComponent", "FacilityTypeIdx": "RedSnapperDisplay", "RigidCol": "Rack",
                     "ConsumerWaitTr": ["Rack/Spot"]}],
     "children": [{"name": "Spot", "transform": {"position": [0, -1.5, 0]}}]}
  ]
})";

inline constexpr int32_t kRedSnapper = 1;        // the food of rack 1
inline constexpr int32_t kRedSnapperValue = 38;  // its sale value at level 1 here
inline constexpr int32_t kRevenuePercent = 150;

struct WorldOptions {
    int assetLatencyFrames = 1;
    bool withoutMoneyLabel = false;  // the floating money amount's template is missing
    int32_t redSnapperValue = kRedSnapperValue;
    int32_t revenuePercent = kRevenuePercent;
};

inline void EditRow(const std::string& root, const std::string& table,
                    const std::function<bool(nlohmann::json&)>& pick, const char* column, int value) {
    const std::string path = root + "/Tables/" + table + ".json";
    nlohmann::json t = nlohmann::json::parse(std::ifstream(path), nullptr, true, true);
    int edited = 0;
    for (nlohmann::json& row : t["mDataList"])
        if (pick(row)) {
            row[column] = value;
            ++edited;
        }
    ASSERT_EQ(edited, 1) << table << "." << column;
    std::ofstream(path) << t.dump(1);
}

inline shell_test::Game::Options GameOptions(WorldOptions world) {
    shell_test::Game::Options options;
    options.assetLatencyFrames = world.assetLatencyFrames;
    options.editAssets = [world](const std::string& root) {
        shell_test::ReplaceFile(root, "InGame1_1", kStage);
        EditRow(
            root, "StageInfo", [](nlohmann::json& r) { return r["stageidx"] == 1; }, "revenue_buff_profit",
            world.revenuePercent);
        EditRow(
            root, "FishInfo", [](nlohmann::json& r) { return r["idx"] == kRedSnapper; }, "base_revenue",
            world.redSnapperValue);
        if (world.withoutMoneyLabel) shell_test::RemoveAddress(root, "Effect/TextEffectMoney");
    };
    return options;
}

class CustomerWorld : public testing::Test {
  protected:
    explicit CustomerWorld(WorldOptions world = {}) : game(GameOptions(world)) {}

    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(2.5);  // the first cover lift is behind us
        stage = game.Stage();
        ASSERT_NE(stage, nullptr);
        counter = stage->GetCounterComponent();
        rack = stage->RackComponentList.at(0).Get();
        ASSERT_TRUE(counter && rack);
        BuildNavMesh();
        Open(counter);
        Open(rack);

        player = game.Tycoon()->GetPlayer();
        ASSERT_NE(player, nullptr);
        player->GetSceneObject().AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
        player->GetSceneObject().AddComponent<eng::physics::CircleCollider2D>(0.3f);
        player->GetTransform().SetPosition(kAway);
        ASSERT_TRUE(game.H().RunUntil([&] { return player->Progress.Get() != nullptr; }, 60));
        game.H().RunFrames(2);
    }

    // Opened without the unlock spot's side effects (the spot would spawn the stage's customers itself).
    static void Open(FacilityComponent* facility) {
        facility->GetFacilityData()->IsOpen = true;
        facility->Init();
    }

    // The build runs on the mesh's worker thread: polled for up to 5 s of wall-clock time.
    void BuildNavMesh() {
        surface = eng::SceneObject::Create("NavSurface")->AddComponent<StageNavSurface>();
        eng::nav::NavBuildInput in;
        in.walkable = {{{-8, -8}, {8, -8}, {8, 8}, {-8, 8}}};
        auto op = surface->Mesh().StartRebuild(std::move(in));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
            surface->Mesh().Poll();
            if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op->IsDone() && op->Succeeded()) << op->Error();
    }

    // Puts `n` pooled red snappers on the rack, bottom first; the last is on top.
    std::vector<FishComponent*> Stock(int n) {
        std::vector<FishComponent*> stocked;
        for (int i = 0; i < n; ++i)
            stage->CreateFish(&rack->GetSceneObject(), kRedSnapper, FishComponent::State::Rack,
                              [&](FishComponent* fish) { stocked.push_back(fish); });
        EXPECT_TRUE(game.H().RunUntil([&] { return static_cast<int>(stocked.size()) == n; }, 30));
        for (FishComponent* fish : stocked) {
            rack->FishComponentList.Add(eng::Ref<FishComponent>(fish));
            auto& count = rack->GetFacilityData()->CapacityCountProperty;
            count.SetValue(count.Value() + 1);
        }
        return stocked;
    }
    size_t StockSize() const { return rack->GetFishComponentList().size(); }

    // A customer of kind 1 from the stage's pool at start point `start`.
    Consumer* Spawn(size_t start = 0) {
        Consumer* spawned = nullptr;
        stage->CreateConsumer(1, stage->StartWayPointTrList.at(start).Get(),
                              [&](Consumer* c) { spawned = c; });
        EXPECT_TRUE(game.H().RunUntil([&] { return spawned != nullptr; }, 30));
        return spawned;
    }
    // Runs until the customer stands queued at its first spot; false when it never did.
    bool RunUntilQueued(Consumer* c, int maxFrames = 1200) {
        return game.H().RunUntil([&] { return c->IsArrivedCounter; }, maxFrames);
    }

    void TouchCounter() {
        player->GetTransform().SetPosition(kAtCounter);
        game.H().RunFrames(2);
    }
    void StepAway() {
        player->GetTransform().SetPosition(kAway);
        game.H().RunFrames(2);
    }

    eng::BigInteger Money() { return game.Mode().GetMoney().Value(); }
    static eng::Vec3 At(const eng::SceneObject* o) { return o->GetTransform().Position(); }
    static eng::Vec3 At(const eng::Component* c) { return c->GetTransform().Position(); }
    eng::SceneObject* Point(const char* name) const {
        return stage->GetTransform().Find(name) ? &stage->GetTransform().Find(name)->GetSceneObject()
                                                : nullptr;
    }
    // The customers on the stage that are out (active).
    std::vector<Consumer*> ActiveCustomers() const {
        std::vector<Consumer*> out;
        for (const eng::Ref<Consumer>& c : stage->activeConsumerObjs)
            if (c && c->GetSceneObject().ActiveSelf()) out.push_back(c.Get());
        return out;
    }

    static constexpr eng::Vec3 kAway{7.f, 7.f, 0.f};
    static constexpr eng::Vec3 kAtCounter{-4.f, 4.75f, 0.f};  // just against the counter's top edge
    shell_test::Game game;
    InGameStage* stage = nullptr;
    CounterComponent* counter = nullptr;
    RackComponent* rack = nullptr;
    OtterBase* player = nullptr;
    StageNavSurface* surface = nullptr;
};

}  // namespace customer_test
