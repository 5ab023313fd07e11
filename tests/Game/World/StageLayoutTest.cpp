// The shipped stage 1 in the booted game: the navigation surface rebuilt from it (and a stage without its
// walkable area, which loads with a warning), the player's otter opening the counter at its unlock pad
// and then pressing against the open counter, and otters (the player and a transport worker) noticed by
// each facility area at the point where they work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/World/ContentsOpenComponent.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/StageNavSurface.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

eng::Vec2 At(const eng::SceneObject* o) {
    return o->GetTransform().Position().xy();
}

// Records who entered the trigger areas of its object.
class AreaProbe : public eng::Component {
  public:
    std::vector<eng::SceneObject*> entered;

  protected:
    void OnTriggerEnter2D(eng::SceneObject& other) override { entered.push_back(&other); }
};

// Pushes the player like the joystick does: once per fixed step, by the direction times the step.
class Stick : public eng::Component {
  public:
    OtterBase* otter = nullptr;
    eng::Vec3 direction{};

  protected:
    void FixedUpdate() override {
        if (otter) otter->MoveVector(direction * eng::Time::FixedDeltaTime());
    }
};

class StageLayout : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(2.5);  // the first cover lift is behind us
        stage = game.Stage();
        player = game.Tycoon()->GetPlayer();
        ASSERT_TRUE(stage && player);
    }
    eng::SceneObject* Object(const std::string& path) const {
        eng::Transform* t = stage->GetTransform().Find(path);
        return t ? &t->GetSceneObject() : nullptr;
    }
    // Puts the otter's round foot (its collider sits 0.2 above its position) on `point`.
    static void StandOn(eng::SceneObject* otter, eng::Vec2 point) {
        otter->GetTransform().SetPosition({point.x, point.y - 0.2f, 0.f});
    }

    shell_test::Game game;
    InGameStage* stage = nullptr;
    OtterBase* player = nullptr;
};

TEST_F(StageLayout, NavigationSurfaceIsRebuiltFromTheArrivedStage) {
    ASSERT_TRUE(game.H().RunUntil([] { return StageNavMesh() && StageNavMesh()->IsReady(); }, 120));
    const eng::nav::NavMesh& mesh = *StageNavMesh();
    CounterComponent* counter = stage->GetCounterComponent();
    ASSERT_NE(counter, nullptr);
    std::vector<eng::Vec2> corners;
    for (size_t i = 0; i < stage->StartWayPointTrList.size(); ++i) {
        const eng::Vec2 start = At(stage->StartWayPointTrList[i].Get());
        const eng::Vec2 queue = At(counter->GetConsumerTr(static_cast<int32_t>(i)));
        ASSERT_TRUE(mesh.FindPath(start, queue, corners)) << "from start point " << i;
        EXPECT_LT(eng::Vec2::Distance(corners.back(), queue), 0.05f) << "queue spot " << i << " is reached";
        EXPECT_GT(corners.size(), 2u) << "the way in turns through the door";
    }
    const eng::Vec2 insideCounter = At(&counter->GetSceneObject()) + eng::Vec2{0.f, 0.4f};
    EXPECT_FALSE(mesh.IsOnMesh(insideCounter)) << "the counter's body is an obstacle";
    EXPECT_FALSE(mesh.IsOnMesh(At(Object("Facilities/FishRoom_101")))) << "nor is the water walkable";
}

TEST_F(StageLayout, ThePlayerOpensTheCounterOnItsPadThenPressesAgainstIt) {
    CounterComponent* counter = stage->GetCounterComponent();
    ContentsOpenComponent* pad = counter->ContentsOpenComponent.Get();
    ASSERT_TRUE(pad && pad->GetSceneObject().ActiveSelf()) << "the counter opens first";
    const eng::BigInteger money = game.Mode().GetMoney().Value();
    StandOn(&player->GetSceneObject(), At(&pad->GetSceneObject()));
    ASSERT_TRUE(game.H().RunUntil([&] { return counter->IsOpenFacility(); }, 300))
        << "the pad took the payment";
    EXPECT_EQ(game.Mode().GetMoney().Value(), money - pad->GoalCount);
    EXPECT_FALSE(counter->RigidCol->IsTrigger()) << "an open counter is solid";

    // From its customers' side, straight at it for a second: it stops at the counter's front.
    const eng::Vec2 front = At(&counter->GetSceneObject());
    StandOn(&player->GetSceneObject(), front + eng::Vec2{0.f, -1.2f});
    game.H().RunFrames(2);
    Stick* stick = eng::SceneObject::Create("Stick")->AddComponent<Stick>();
    stick->otter = player;
    stick->direction = {0.f, 1.f, 0.f};
    float highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        game.H().RunFrames(1);
        highest = std::max(highest, player->GetTransform().Position().y);
    }
    // foot radius 0.3, 0.2 above the position: its top touches the body's lower edge at front.y
    EXPECT_LE(highest, front.y - 0.5f + 0.05f) << "never inside the counter";
    EXPECT_GT(highest, front.y - 0.5f - 0.1f) << "pressed against it";
}

TEST_F(StageLayout, EveryAreaNoticesAnOtterAtItsWorkPoint) {
    struct AreaCase {
        const char* area;   // the object whose trigger area it is
        const char* point;  // where an otter stands to work there
    };
    const AreaCase cases[] = {
        {"Facilities/Rack_1", "Facilities/Rack_1/Spot_0"},
        {"Facilities/FishRoom_101/Cushion", "Facilities/FishRoom_101/Cushion/CasherPoint"},
        {"Facilities/FishRoom_101/Bucket", "Facilities/FishRoom_101/BucketCarryPoint"},
        {"Facilities/Cook_1002/IngredientArea", "Facilities/Cook_1002/IngredientArea/CarryPoint"},
        {"Facilities/Cook_1002/Table", "Facilities/Cook_1002/Table/CasherPoint"},
        {"TrashCan", "TrashCan/DropPoint"},
    };
    // The fish room's spot and bucket are shown, and so take part, only while the room is open.
    FacilityComponent* room = stage->FindFacility(101);
    ASSERT_NE(room, nullptr);
    room->GetFacilityData()->IsOpen = true;
    room->Init();
    eng::SceneObject* worker = eng::Assets::InstantiateNow("CarryCasher");
    ASSERT_NE(worker, nullptr);
    const eng::Vec2 away{40.f, 40.f};
    for (const AreaCase& c : cases) {
        eng::SceneObject* area = Object(c.area);
        eng::SceneObject* point = Object(c.point);
        ASSERT_TRUE(area && point) << c.area;
        AreaProbe* probe = area->AddComponent<AreaProbe>();
        for (eng::SceneObject* otter : {&player->GetSceneObject(), worker}) {
            StandOn(otter, away);
            game.H().RunFrames(2);
            probe->entered.clear();
            StandOn(otter, At(point));
            game.H().RunFrames(2);
            EXPECT_EQ(std::count(probe->entered.begin(), probe->entered.end(), otter), 1)
                << otter->Name() << " at " << c.point;
        }
        probe->Destroy();
    }
}

// A stage template without its walkable area still loads; the mode says why nobody will find a way.
TEST(StageWithoutWalkableArea, LoadsAndWarnsOnce) {
    shell_test::Game::Options options;
    options.editAssets = [](const std::string& root) {
        shell_test::ReplaceFile(root, "InGame1_1",
                                R"({"name": "InGame1_1", "components": [{"type": "InGameStage"}]})");
    };
    shell_test::Game game(options);
    ASSERT_TRUE(game.BootToStage());
    game.H().RunFrames(30);
    EXPECT_EQ(game.CountLog("the stage has no StageNavArea; customers and workers cannot find their way"), 1);
    ASSERT_NE(StageNavMesh(), nullptr);
    EXPECT_FALSE(StageNavMesh()->IsReady());
}

}  // namespace
