// The customers' walking base: a navmesh path at the customer kind's speed that ends within the reach
// radius of the target with the arrival action run once; a target already reached, a redirected walk and a
// stopped walk; the carrying animation names; a walker off the mesh starting again from the first start
// point, or walking straight from where it is when the stage has none.
#include <string>
#include <vector>

#include "Game/World/Chaser.h"
#include "Game/World/CustomerWorldKit.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Assets.h"

namespace customer_test {
namespace {

class ChaserWalk : public CustomerWorld {
  protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        eng::SceneObject* obj = eng::SceneObject::Create("Walker");
        rig = obj->AddComponent<eng::anim::RigAnimation>();
        rig->SetRig(eng::Assets::LoadNow<eng::anim::Rig>("Art/rigs/Otter"));
        walker = obj->AddComponent<Chaser>();
        walker->Init(1);
    }
    eng::SceneObject* Target(eng::Vec2 p) {
        eng::SceneObject* t = eng::SceneObject::Create("Target");
        t->GetTransform().SetPosition({p.x, p.y, 0.f});
        return t;
    }
    void Place(eng::Vec2 p) { walker->GetTransform().SetPosition({p.x, p.y, 0.f}); }
    eng::Vec2 WalkerAt() const {
        const eng::Vec3 p = walker->GetTransform().Position();
        return {p.x, p.y};
    }
    std::string Animation() const { return std::string(rig->AnimationName()); }

    eng::anim::RigAnimation* rig = nullptr;
    Chaser* walker = nullptr;
};

TEST_F(ChaserWalk, WalksAtTheKindsSpeedAndArrivesOnceWithinReachOfTheTarget) {
    EXPECT_EQ(walker->CurrentMoveSpeed, 3.f) << "the speed of customer kind 1";
    Place({-5.f, -4.f});
    eng::SceneObject* target = Target({3.f, -4.f});
    int arrived = 0;
    walker->SetDestination(target, [&] { ++arrived; });
    ASSERT_TRUE(walker->IsWalking());
    const std::vector<eng::Vec2> points = walker->WayPoints();
    ASSERT_GE(points.size(), 3u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(eng::Vec2::Distance(points[i - 1], points[i]), walker->reachRadius + 1e-4f);
    EXPECT_EQ(points.back(), (eng::Vec2{3.f, -4.f}));

    eng::Vec2 last = WalkerAt();
    int frames = 0;
    while (arrived == 0 && frames++ < 600) {
        game.H().RunFrames(1);
        const float step = eng::Vec2::Distance(last, WalkerAt());
        EXPECT_LE(step, 3.f / 60.f + 1e-4f) << "frame " << frames;
        last = WalkerAt();
        if (arrived == 0 && step > 0.f) {
            EXPECT_EQ(Animation(), "move");
        }
    }
    ASSERT_EQ(arrived, 1);
    EXPECT_LT(eng::Vec2::Distance(WalkerAt(), {3.f, -4.f}), walker->reachRadius);
    EXPECT_GT(walker->GetTransform().LocalScale().x, 0.f) << "faces the way it walked";
    EXPECT_EQ(Animation(), "idle");
    EXPECT_FALSE(walker->IsWalking());
    game.H().RunFrames(30);
    EXPECT_EQ(arrived, 1);
}

TEST_F(ChaserWalk, ATargetReachedEndsTheWalkWithTheRunningWalksActionAndKillDropsIt) {
    struct Case {
        const char* name;
        bool walkFirst;    // a walk toward (4, 4) is under way when the second request comes
        eng::Vec2 second;  // the second request's target
        bool kill;         // the walk is stopped instead of being asked again
        std::vector<int> arrivals;
        eng::Vec2 endsAt;
    };
    const std::vector<Case> cases = {
        {"standing at the target: the action at once", false, {0.05f, 0.f}, false, {2}, {0.f, 0.f}},
        {"redirected: the first action, at the second target", true, {-4.f, 0.f}, false, {1}, {-4.f, 0.f}},
        {"redirected to where it stands: ends there with the first action",
         true,
         {0.f, 0.05f},
         false,
         {1},
         {0.f, 0.f}},
        {"killed: no action", true, {0.f, 0.f}, true, {}, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place({0.f, 0.f});
        std::vector<int> arrivals;
        if (c.walkFirst) {
            walker->SetDestination(Target({4.f, 4.f}), [&] { arrivals.push_back(1); });
            ASSERT_TRUE(walker->IsWalking());
            Place({0.f, 0.f});  // where the second request finds it
        }
        if (c.kill)
            walker->Kill(false);
        else
            walker->SetDestination(Target(c.second), [&] { arrivals.push_back(2); });
        game.H().RunUntil([&] { return !walker->IsWalking(); }, 600);
        game.H().RunFrames(10);
        EXPECT_EQ(arrivals, c.arrivals);
        EXPECT_LT(eng::Vec2::Distance(WalkerAt(), c.endsAt), walker->reachRadius);
        EXPECT_TRUE(walker->WayPoints().empty());
    }
}

TEST_F(ChaserWalk, WhileCarryingMoveAndIdlePlayTheirCarryingNamesAndARepeatDoesNotRestart) {
    walker->PlayAnimation("idle", true);
    EXPECT_EQ(Animation(), "idle");
    walker->IsCarry = true;
    walker->PlayAnimation("idle", true);
    EXPECT_EQ(Animation(), "carryidle");
    game.H().RunFrames(10);
    const float played = rig->Time();
    ASSERT_GT(played, 0.f);
    walker->PlayAnimation("idle", true);
    walker->PlayAnimation("carryidle", true);
    EXPECT_EQ(rig->Time(), played) << "asked again: not restarted";
    walker->PlayAnimation("move", true);
    EXPECT_EQ(Animation(), "carry");
    EXPECT_EQ(walker->CurAnimName, "carry");
    walker->PlayAnimation("counter", true);
    EXPECT_EQ(Animation(), "counter") << "other names pass unchanged";
}

TEST_F(ChaserWalk, AWalkerOffTheMeshStartsAgainFromTheFirstStartPoint) {
    Place({30.f, 30.f});
    int arrived = 0;
    walker->SetDestination(Target({3.f, -4.f}), [&] { ++arrived; });
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Warning, "path calculation failed for 'Walker'"));
    // Placed there, and the walk's first step has already been taken.
    const eng::Vec3 start = At(stage->GetStartWayPoint());
    EXPECT_LE(eng::Vec2::Distance(WalkerAt(), {start.x, start.y}), 3.f / 60.f + 1e-4f);
    ASSERT_EQ(walker->WayPoints().size(), 1u) << "straight on from there";
    ASSERT_TRUE(game.H().RunUntil([&] { return arrived == 1; }, 600));

    // A stage without start points: it walks straight from where it is.
    stage->StartWayPointTrList.clear();
    Place({30.f, 30.f});
    walker->SetDestination(Target({29.f, 30.f}), [&] { ++arrived; });
    EXPECT_LE(eng::Vec2::Distance(WalkerAt(), {30.f, 30.f}), 3.f / 60.f + 1e-4f);
    ASSERT_TRUE(game.H().RunUntil([&] { return arrived == 2; }, 600));
}

}  // namespace
}  // namespace customer_test
