// Walking a navmesh path: along the corners at the walking speed, the eased last stretch, the arrival
// action once; a replacing request keeps the running walk's action; a target where the otter stands
// runs the action at once.
#include <cmath>
#include <vector>

#include "Game/World/OtterFixture.h"
#include "engine/core/Time.h"

namespace world_test {
namespace {

using State = OtterBase::OtterState;

TEST_F(OtterFixture, WalkGoesRoundTheBoxAtTheWalkingSpeedAndArrivesOnce) {
    BuildNavMesh();
    InitOtter(OtterBase::OtterType::CarryCasher);
    PlaceOtter({1.f, 3.f});
    int arrived = 0;
    const eng::Vec2 target{9.f, 3.f};
    otter->SetDestination({9.f, 3.f}, [&] { ++arrived; });
    EXPECT_TRUE(otter->IsWalking());
    // Waypoints: never more than the reach radius apart, ending on the target.
    const std::vector<eng::Vec2> points = otter->WayPoints();
    ASSERT_GE(points.size(), 3u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(eng::Vec2::Distance(points[i - 1], points[i]), otter->reachRadius + 1e-4f);
    EXPECT_EQ(points.back(), (eng::Vec2{9.f, 3.f}));

    eng::Vec2 last = OtterAt();
    float walked = 0.f;
    int frames = 0;
    while (arrived == 0 && frames < 1200) {
        h.RunFrames(1);
        ++frames;
        const eng::Vec2 now = OtterAt();
        const float step = eng::Vec2::Distance(last, now);
        // At the walking speed; the last 0.6 is eased out over 0.2 s (at most twice its mean speed).
        const bool easing = eng::Vec2::Distance(last, target) <= otter->reachRadius + 1e-3f;
        EXPECT_LE(step, (easing ? 2.f * 0.6f / 0.2f : 3.f) / 60.f + 1e-4f) << "frame " << frames;
        // Never inside the box (the agent keeps clear of it).
        EXPECT_FALSE(std::abs(now.x - 5.f) < 0.5f && now.y > 1.f && now.y < 5.f) << now.x << ", " << now.y;
        walked += step;
        last = now;
        if (arrived == 0 && step > 0.f) {
            EXPECT_EQ(otter->CurState, State::Move);
        }
    }
    ASSERT_EQ(arrived, 1);
    EXPECT_EQ(OtterAt(), (eng::Vec2{9.f, 3.f}));
    EXPECT_GT(walked, 8.5f);  // the detour round the box is longer than the straight 8
    EXPECT_FALSE(otter->IsWalking());
    EXPECT_EQ(otter->CurState, State::Idle);
    EXPECT_EQ(std::string(rig->AnimationName()), "idle");
    // Faces right (unmirrored) after walking right.
    EXPECT_GT(otter->GetTransform().LocalScale().x, 0.f);
    h.RunFrames(30);
    EXPECT_EQ(arrived, 1);
}

TEST_F(OtterFixture, StraightWalkStopsShortByTheReachRadiusThenEasesOntoTheTarget) {
    BuildNavMesh();
    InitOtter(OtterBase::OtterType::CarryCasher);
    PlaceOtter({1.f, 1.f});
    int arrived = 0;
    otter->SetDestination({3.f, 1.f}, [&] { ++arrived; });
    // 2.0 along a free line: waypoints 0.5 apart.
    const std::vector<eng::Vec2> points = otter->WayPoints();
    ASSERT_GE(points.size(), 5u);
    EXPECT_NEAR(eng::Vec2::Distance(points[0], points[1]), 0.5f, 0.05f);
    // It walks at 3 units a second until 0.6 short of the target (the last waypoint dropped), then
    // covers the rest in 0.2 s.
    std::vector<float> xs{OtterAt().x};
    while (arrived == 0 && xs.size() < 200) {
        h.RunFrames(1);
        xs.push_back(OtterAt().x);
    }
    ASSERT_EQ(arrived, 1);
    // The walking stops where the waypoints on the target are dropped: the first still frame past the start.
    size_t still = 0;
    for (size_t i = 1; i < xs.size() && still == 0; ++i)
        if (xs[i] > 2.f && xs[i] == xs[i - 1]) still = i;
    ASSERT_GT(still, 0u);
    for (size_t i = 1; i < still; ++i) EXPECT_LE(xs[i] - xs[i - 1], 3.f / 60.f + 1e-4f) << "frame " << i;
    EXPECT_NEAR(xs[still], 2.4f, 3.f / 60.f + 1e-3f);
    EXPECT_GE(xs[still], 2.4f - 1e-4f);
    // Two still frames (the path's end and the target, both on the target, are dropped one a frame),
    // then 0.2 s of easing at 60 frames a second.
    EXPECT_EQ(xs[still + 1], xs[still]);
    EXPECT_GT(xs[still + 2], xs[still]);
    const size_t easeFrames = xs.size() - 1 - (still + 1);
    EXPECT_GE(easeFrames, 12u);
    EXPECT_LE(easeFrames, 13u);
    EXPECT_EQ(OtterAt(), (eng::Vec2{3.f, 1.f}));
}

TEST_F(OtterFixture, ARequestDuringAWalkRedirectsItAndKeepsTheFirstArrivalAction) {
    BuildNavMesh();
    InitOtter(OtterBase::OtterType::CarryCasher);
    PlaceOtter({1.f, 1.f});
    std::vector<int> arrivals;
    otter->SetDestination({8.f, 1.f}, [&] { arrivals.push_back(1); });
    h.RunFrames(20);
    otter->SetDestination({1.5f, 5.f}, [&] { arrivals.push_back(2); });
    EXPECT_EQ(otter->WayPoints().back(), (eng::Vec2{1.5f, 5.f}));
    h.RunUntil([&] { return !arrivals.empty(); }, 600);
    h.RunFrames(30);
    EXPECT_EQ(arrivals, std::vector<int>{1});
    EXPECT_EQ(OtterAt(), (eng::Vec2{1.5f, 5.f}));
    // Facing left after walking left.
    EXPECT_LT(otter->GetTransform().LocalScale().x, 0.f);
}

// A redirection gives the running walk up: only the new arrival action runs, once, at the new target; a
// redirection to where the otter stands ends the walk there at once.
TEST_F(OtterFixture, ARedirectionDuringAWalkReplacesItsArrivalAction) {
    BuildNavMesh();
    InitOtter(OtterBase::OtterType::CarryCasher);
    struct Case {
        const char* name;
        bool toWhereItStands;
    };
    for (const Case& c : {Case{"elsewhere", false}, Case{"where it stands", true}}) {
        SCOPED_TRACE(c.name);
        PlaceOtter({1.f, 1.f});
        std::vector<int> arrivals;
        otter->SetDestination({8.f, 1.f}, [&] { arrivals.push_back(1); });
        h.RunFrames(20);
        const eng::Vec2 target = c.toWhereItStands ? OtterAt() : eng::Vec2{1.5f, 5.f};
        otter->RedirectWalk(target, [&] { arrivals.push_back(2); });
        h.RunSeconds(5.0);
        EXPECT_EQ(arrivals, std::vector<int>{2});
        EXPECT_EQ(OtterAt(), target);
        EXPECT_FALSE(otter->IsWalking());
    }
}

TEST_F(OtterFixture, ATargetWhereTheOtterStandsRunsTheActionAtOnce) {
    BuildNavMesh();
    InitOtter(OtterBase::OtterType::CarryCasher);
    PlaceOtter({2.f, 2.f});
    otter->PlayAnimation(State::Move);
    int arrived = 0;
    otter->SetDestination({2.f, 2.f}, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(otter->IsWalking());
    EXPECT_EQ(otter->CurState, State::Idle);
    h.RunFrames(10);
    EXPECT_EQ(arrived, 1);
    // A hair away is a walk, not an arrival.
    otter->SetDestination({2.f + 1e-3f, 2.f}, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    h.RunSeconds(0.5);
    EXPECT_EQ(arrived, 2);
}

TEST_F(OtterFixture, WithoutAPathTheOtterWalksStraightToTheTarget) {
    InitOtter(OtterBase::OtterType::CarryCasher);  // no navmesh
    PlaceOtter({0.f, 0.f});
    int arrived = 0;
    eng::LogCapture log;
    otter->SetDestination({1.f, 0.f}, [&] { ++arrived; });
    EXPECT_TRUE(log.Contains("no path"));
    EXPECT_EQ(otter->WayPoints().size(), 1u);
    h.RunSeconds(1.0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(OtterAt(), (eng::Vec2{1.f, 0.f}));
}

// A failed path query puts the otter at the stage's first customer start point, from which it walks
// straight on.
TEST_F(OtterFixture, AFailedPathStartsAgainFromTheFirstStartPoint) {
    eng::SceneObject* start = eng::SceneObject::Create("Start");
    start->GetTransform().SetPosition({-4.f, 2.f, 0.f});
    env.pathFailurePoint = [start] { return start; };
    InitOtter(OtterBase::OtterType::CarryCasher);
    PlaceOtter({3.f, 3.f});
    eng::LogCapture log;
    otter->SetDestination({-4.f, 4.f});
    EXPECT_TRUE(log.Contains("no path"));
    EXPECT_EQ(OtterAt().x, -4.f);
    EXPECT_NEAR(OtterAt().y, 2.f, 0.1f) << "at most the walk's first step on from the start point";
    h.RunSeconds(2.0);
    EXPECT_EQ(OtterAt(), (eng::Vec2{-4.f, 4.f}));
}

}  // namespace
}  // namespace world_test
