/*
 * Builds navigation meshes from small floors with box obstacles and checks paths, point queries,
 * triangles and build failures against geometry worked out here. A test fills a NavBuildInput,
 * usually through Stage, hands it to StartRebuild and polls until the returned NavBuildOp is done;
 * only then do queries see the new mesh. BuildReady wraps that sequence for builds that must
 * succeed. The distance helpers measure against the original, ungrown boxes, so their results are
 * compared with the agent radius less a slack for the grid's coarseness. The last tests cover
 * rejected input, superseded builds and a mesh destroyed in mid-build.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Vec2;
using eng::nav::NavBuildInput;
using eng::nav::NavBuildOp;
using eng::nav::NavMesh;
using eng::nav::NavObstacle;

constexpr float kRadius = 0.4f;  // NavBuildInput's default agent radius
// How far the carved mesh may stray inside the agent radius: rasterisation and contour
// simplification each cost about a cell (0.1).
constexpr float kErosionSlack = 0.2f;

// Corners run counter-clockwise from min, given that min is the lower left.
std::vector<Vec2> Rect(Vec2 min, Vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

// The usual stage: a 30 x 20 floor.
NavBuildInput Stage(std::vector<NavObstacle> obstacles = {}) {
    NavBuildInput in;
    in.walkable = {Rect({0, 0}, {30, 20})};
    in.obstacles = std::move(obstacles);
    return in;
}

// The build runs on the mesh's own worker thread: poll it for up to 5 s of wall-clock time.
bool PollUntilDone(NavMesh& mesh, const NavBuildOp& op) {
    // A steady clock keeps the limit unaffected by changes to the system time. On a timeout the
    // function returns false, so callers have to assert on the result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!op.IsDone() && std::chrono::steady_clock::now() < deadline) {
        mesh.Poll();
        // The second check skips the sleep when the Poll just above has finished the build.
        if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op.IsDone();
}

// Takes the input by value, so a caller can pass a const case and keep it. An ASSERT that fails
// here leaves only this helper: the test is marked as failed but its body carries on.
void BuildReady(NavMesh& mesh, NavBuildInput input) {
    auto op = mesh.StartRebuild(std::move(input));
    ASSERT_TRUE(PollUntilDone(mesh, *op));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    ASSERT_TRUE(mesh.IsReady());
}

// Turns the offset from the centre back by the box's rotation, which makes the box axis-aligned
// around the origin. With a box at the origin turned by 90 degrees, the point (0, 1) becomes (1,
// 0).
Vec2 ToBoxLocal(const NavObstacle& box, Vec2 p) {
    const float rad = box.rotationDegrees * std::numbers::pi_v<float> / 180.f;
    const Vec2 d = p - box.center;
    return {d.x * std::cos(rad) + d.y * std::sin(rad), -d.x * std::sin(rad) + d.y * std::cos(rad)};
}

// 0 inside the box.
float DistanceToBox(const NavObstacle& box, Vec2 p) {
    // Clamping each axis at 0 covers faces and corners alike. For a 4 x 4 box at (15, 10) the
    // point (18, 13) has local offset (3, 3), so dx = dy = 1 and the distance is 1.41.
    const Vec2 local = ToBoxLocal(box, p);
    const float dx = std::max(std::abs(local.x) - box.size.x / 2, 0.f);
    const float dy = std::max(std::abs(local.y) - box.size.y / 2, 0.f);
    return std::sqrt(dx * dx + dy * dy);
}

float SegmentDistanceToBox(const NavObstacle& box, Vec2 a, Vec2 b) {
    // Samples the segment about every 0.01 instead of solving it exactly. The true minimum can be
    // lower by about half a step, far below the slack in the checks. At least one step keeps the
    // division by steps valid for a segment of zero length.
    const int steps = std::max(1, static_cast<int>(Vec2::Distance(a, b) / 0.01f));
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= steps; ++i)
        best = std::min(best, DistanceToBox(box, Vec2::Lerp(a, b, float(i) / steps)));
    return best;
}

// Rotates the local corners out into the world, the inverse of ToBoxLocal. For a 3 x 3 box turned
// by 45 degrees the local corner (1.5, 1.5) lands 2.12 straight above the centre.
float DistanceToNearestBoxCorner(const NavObstacle& box, Vec2 p) {
    const float rad = box.rotationDegrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    float best = std::numeric_limits<float>::max();
    for (Vec2 sign : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 local{sign.x * box.size.x / 2, sign.y * box.size.y / 2};
        const Vec2 corner = box.center + Vec2{local.x * c - local.y * s, local.x * s + local.y * c};
        best = std::min(best, Vec2::Distance(corner, p));
    }
    return best;
}

// Gives 0 for an empty path or a single point, as the loop starts at the second corner.
float PathLength(const std::vector<Vec2>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vec2::Distance(corners[i - 1], corners[i]);
    return length;
}

// The tolerance holds for each axis on its own, so a diagonal error may reach 1.41 times as much.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A rebuild takes the mesh out of service from the call to StartRebuild until a Poll adopts the
// result, whether or not an older mesh was ready.
TEST(NavMeshTest, QueriesFailUntilPollAdoptsTheBuild) {
    NavMesh mesh;
    std::vector<Vec2> corners;
    EXPECT_FALSE(mesh.IsReady());
    EXPECT_FALSE(mesh.FindPath({5, 5}, {25, 15}, corners));

    for (int round = 0; round < 2; ++round) {  // the second round replaces a ready mesh
        SCOPED_TRACE(round);
        auto op = mesh.StartRebuild(Stage());
        EXPECT_FALSE(op->IsDone());  // never completes inside StartRebuild
        EXPECT_FALSE(mesh.IsReady());
        EXPECT_FALSE(mesh.FindPath({5, 5}, {25, 15}, corners));
        // In the second round the vector still holds the path found in the first, so this shows
        // that a failed FindPath clears its output.
        EXPECT_TRUE(corners.empty());
        EXPECT_FALSE(mesh.IsOnMesh({5, 5}));
        EXPECT_FALSE(mesh.NearestPoint({5, 5}, {1, 1}).has_value());

        ASSERT_TRUE(PollUntilDone(mesh, *op));
        EXPECT_TRUE(op->Succeeded());
        EXPECT_EQ(op->Error(), "");
        EXPECT_TRUE(mesh.IsReady());
        EXPECT_TRUE(mesh.FindPath({5, 5}, {25, 15}, corners));
        EXPECT_TRUE(mesh.IsOnMesh({5, 5}));
    }
}

// On a virtual clock frames take no real time: a build that ended whenever the worker happened to finish
// would make runs differ from machine to machine, so the first Poll waits for it.
TEST(NavMeshTest, OnAVirtualClockTheFirstPollAdoptsTheBuild) {
    // The engine is not passed to the mesh; it only has to be alive while the mesh is used. The
    // other tests here create none, so they poll in a loop.
    eng::Engine engine(eng::Engine::Options{.virtualClock = true, .graphics = false});
    std::vector<NavObstacle> boxes;
    for (int x = 0; x < 14; ++x)
        for (int y = 0; y < 9; ++y) {
            // The 126 boxes give the worker enough to do that a Poll which did not wait would
            // probably find the build unfinished. The gaps between boxes are 1.4 wide and keep 0.6
            // after the radius is taken off both sides, so the floor stays walkable.
            NavObstacle box;
            box.center = {1.5f + 2.f * static_cast<float>(x), 1.5f + 2.f * static_cast<float>(y)};
            box.size = {0.6f, 0.6f};
            boxes.push_back(box);
        }
    NavMesh mesh;
    auto op = mesh.StartRebuild(Stage(std::move(boxes)));
    EXPECT_FALSE(op->IsDone()) << "still never inside StartRebuild";
    // A single Poll, not PollUntilDone: looping would hide a first Poll that returned early.
    mesh.Poll();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_TRUE(mesh.IsReady());
}

TEST(NavMeshTest, StraightPathIsExactlyStartAndEnd) {
    NavMesh mesh;
    // The box covers x 14 to 16 and y 9 to 11, or 13.6 to 16.4 and 8.6 to 11.4 once grown by the
    // radius. None of the lines below enters that area, so none may gain a corner.
    BuildReady(mesh, Stage({{{15, 10}, {2, 2}}}));
    struct Case {
        Vec2 from, to;
    };
    // The last case runs at y = 0.5, only 0.1 inside the mesh edge at 0.4, where a coarse contour
    // would most easily add a needless turn.
    const Case cases[] = {
        {{2, 2}, {28, 2}},      // along the bottom, below the box
        {{3, 1}, {3, 19}},      // up the left side
        {{1, 1}, {12, 18.5f}},  // diagonal, clear of the box
        {{25.3f, 4.7f}, {20.1f, 17.9f}},
        {{0.5f, 0.5f}, {29.5f, 0.5f}},  // hugging the eroded edge
    };
    std::vector<Vec2> corners;
    // Reserved well beyond the two points expected, so the vector has no need to reallocate and
    // its data pointer must stay the same through all the cases.
    corners.reserve(16);
    const Vec2* storage = corners.data();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        ASSERT_TRUE(mesh.FindPath(c.from, c.to, corners));
        ASSERT_EQ(corners.size(), 2u);
        ExpectNear(corners[0], c.from, 1e-4f);
        ExpectNear(corners[1], c.to, 1e-4f);
    }
    EXPECT_EQ(corners.data(), storage);  // the caller's buffer is reused, not replaced
}

// Checks the turning points, then the segments between them, then the total length. The length
// limit is the straight distance plus half of the box's width and height: 10.05 + 4 = 14.05 for
// the first case, which rules out a long detour.
TEST(NavMeshTest, PathAroundABoxTurnsAtItsErodedCornersWithoutCrossingIt) {
    struct Case {
        const char* name;
        NavObstacle box;
        Vec2 from, to;
    };
    // Each straight line from start to end passes through its box, so a path of two points would
    // be wrong.
    const Case cases[] = {
        {"axis-aligned", {{15, 10}, {4, 4}}, {10, 10.5f}, {20, 9.5f}},
        {"axis-aligned, diagonal crossing", {{15, 10}, {4, 4}}, {11, 6.2f}, {19, 14}},
        {"rotated 45 degrees", {{15, 10}, {3, 3}, 45}, {10, 10.2f}, {20, 10}},
        {"long box rotated 30 degrees", {{15, 10}, {2, 6}, 30}, {12, 10}, {18, 10.5f}},
    };
    NavMesh mesh;
    std::vector<Vec2> corners;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildReady(mesh, Stage({c.box}));
        ASSERT_TRUE(mesh.FindPath(c.from, c.to, corners));
        ASSERT_GE(corners.size(), 3u);
        ExpectNear(corners.front(), c.from, 1e-4f);
        ExpectNear(corners.back(), c.to, 1e-4f);
        // Only the inner corners are turns; the first and last are the start and the target,
        // already checked above.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "corner " << i << " at " << corners[i].x << "," << corners[i].y);
            // A square corner moved out by the radius on both sides lies 0.4 * 1.41 = 0.57 from
            // the box corner, within the factor of 1.5. With the slack a turn may lie up to 0.8
            // from the corner but no closer than 0.2 to the box.
            EXPECT_LE(DistanceToNearestBoxCorner(c.box, corners[i]), kRadius * 1.5f + kErosionSlack);
            EXPECT_GE(DistanceToBox(c.box, corners[i]), kRadius - kErosionSlack);
        }
        for (size_t i = 1; i < corners.size(); ++i)
            EXPECT_GE(SegmentDistanceToBox(c.box, corners[i - 1], corners[i]), kRadius - kErosionSlack)
                << "segment " << i;
        // Around the near side of the box, not the far way round.
        EXPECT_LT(PathLength(corners), Vec2::Distance(c.from, c.to) + (c.box.size.x + c.box.size.y) / 2);
    }
}

// FindPath returns true even when the target cannot be reached. The caller can tell only from the
// last corner, which is then the reachable point nearest to the target.
TEST(NavMeshTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    struct Case {
        const char* name;
        NavBuildInput input;
        Vec2 from, to;
        Vec2 expectedEnd;
    };
    // The gap from x = 10 to 12 grows to 9.6 to 12.4 after erosion, so no path joins the two
    // floors.
    NavBuildInput islands;
    islands.walkable = {Rect({0, 0}, {10, 10}), Rect({12, 0}, {22, 10})};
    // The expected ends come from the floor or box edge moved by the radius: the 4 x 4 box begins
    // at x = 13, so its path stops at 12.6. In the last case the square of the distance no longer
    // fits a float, yet the nearest edge must still be found.
    const Case cases[] = {
        {"inside a box, near its edge",
         Stage({{{15, 10}, {4, 4}}}),
         {5, 10},
         {13.5f, 10},
         {13 - kRadius, 10}},
        {"deep inside a large box", Stage({{{15, 10}, {8, 8}}}), {5, 10}, {12, 10}, {11 - kRadius, 10}},
        {"on another island", islands, {2, 5}, {17, 5}, {10 - kRadius, 5}},
        {"off the floor", Stage(), {5, 5}, {5, 40}, {5, 20 - kRadius}},
        {"far off the floor", Stage(), {5, 5}, {1e7f, 5}, {30 - kRadius, 5}},
        {"at the end of the float range", Stage(), {5, 5}, {-3e38f, 5}, {kRadius, 5}},
    };
    NavMesh mesh;
    std::vector<Vec2> corners;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildReady(mesh, c.input);
        ASSERT_TRUE(mesh.FindPath(c.from, c.to, corners));
        ASSERT_GE(corners.size(), 2u);
        ExpectNear(corners.front(), c.from, 1e-4f);
        ExpectNear(corners.back(), c.expectedEnd, kErosionSlack);
        // A partial path must end on the mesh itself, not merely near it.
        EXPECT_TRUE(mesh.IsOnMesh(corners.back(), 0.01f));
        for (const NavObstacle& box : c.input.obstacles)
            for (size_t i = 1; i < corners.size(); ++i)
                EXPECT_GE(SegmentDistanceToBox(box, corners[i - 1], corners[i]), kRadius - kErosionSlack);
    }
}

// Unlike an unreachable target, a start with no mesh inside the search extent is a failure and
// gives no partial path.
TEST(NavMeshTest, StartOffTheMeshFails) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec2 from;
    };
    // The mesh ends at y = 19.6, and the extra 0.3 exceeds the erosion slack, so a slightly larger
    // mesh cannot turn the second case into a success. In the third, the centre of the 8 x 8 box
    // is 4.4 from the nearest mesh.
    const Case cases[] = {
        {"far outside the floor", {-5, -5}},
        {"beyond the top edge by more than the search extent",
         {15, 19.6f + NavMesh::kStartSearchExtent + 0.3f}},
        {"deep inside a large box", {15, 10}},
        {"not a number", {nan, 5}},
    };
    NavMesh mesh;
    BuildReady(mesh, Stage({{{15, 10}, {8, 8}}}));
    std::vector<Vec2> corners;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with stale points beforehand, so that the emptiness check below proves the vector
        // was cleared.
        corners.assign(3, Vec2{1, 1});
        EXPECT_FALSE(mesh.FindPath(c.from, {2, 2}, corners));
        EXPECT_TRUE(corners.empty());
    }
}

TEST(NavMeshTest, StartJustOffTheMeshIsSnappedOntoIt) {
    NavMesh mesh;
    BuildReady(mesh, Stage());
    std::vector<Vec2> corners;
    // The eroded top edge lies at 20 - radius; start half an extent beyond it.
    const Vec2 from{15, 20 - kRadius + NavMesh::kStartSearchExtent / 2};
    ASSERT_TRUE(mesh.FindPath(from, {15, 5}, corners));
    // The snapped point replaces the given start. If it were added to it, there would be three
    // corners.
    ASSERT_EQ(corners.size(), 2u);
    ExpectNear(corners.front(), {15, 20 - kRadius}, kErosionSlack);
    EXPECT_TRUE(mesh.IsOnMesh(corners.front(), 0.01f));
    ExpectNear(corners.back(), {15, 5}, 1e-4f);
}

// Distances are measured to the floor after erosion, so a point on the original floor can still be
// off the mesh.
TEST(NavMeshTest, IsOnMeshAndNearestPointMeasureToTheErodedFloor) {
    NavMesh mesh;
    BuildReady(mesh, Stage({{{15, 10}, {4, 4}}}));
    struct OnMeshCase {
        const char* name;
        Vec2 p;
        float maxDistance;
        bool expected;
    };
    // With the mesh edge at y = 19.6, the point at 19.9 is 0.3 away: outside 0.1 but inside 0.6.
    // The box centre is 2.4 from the mesh, so 3 reaches it. A negative distance and a NaN match
    // nothing, while an infinite distance accepts even a point at 1e30.
    const OnMeshCase onMesh[] = {
        {"open floor", {5, 5}, 0.1f, true},
        {"inside the box", {15, 10}, 0.1f, false},
        {"inside the box, generous distance", {15, 10}, 3.f, true},
        {"in the band the agent radius keeps clear", {15, 19.9f}, 0.1f, false},
        {"in that band, generous distance", {15, 19.9f}, 0.6f, true},
        {"outside the floor", {-3, 5}, 0.1f, false},
        {"negative distance", {5, 5}, -1.f, false},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 5}, 0.1f, false},
        {"far away", {1e30f, 5}, 1e3f, false},
        {"far away, unbounded distance", {1e30f, 5}, std::numeric_limits<float>::infinity(), true},
    };
    for (const OnMeshCase& c : onMesh) EXPECT_EQ(mesh.IsOnMesh(c.p, c.maxDistance), c.expected) << c.name;

    // The nearest mesh is at x = 12.6, which is 0.9 away: inside an extent of 1, outside the 0.5
    // tried next.
    const auto nearInside = mesh.NearestPoint({13.5f, 10}, {1, 1});
    ASSERT_TRUE(nearInside.has_value());
    ExpectNear(*nearInside, {13 - kRadius, 10}, kErosionSlack);
    EXPECT_FALSE(mesh.NearestPoint({13.5f, 10}, {0.5f, 0.5f}).has_value());
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite extents remove the search limit, and the result must still be a finite point on the
    // left edge.
    const auto fromFarAway = mesh.NearestPoint({-1e30f, 5}, {inf, inf});
    ASSERT_TRUE(fromFarAway.has_value());
    ExpectNear(*fromFarAway, {kRadius, 5}, kErosionSlack);
    // A point already on the mesh comes back as it is, so the tolerance is tight here and not the
    // erosion slack.
    const auto onFloor = mesh.NearestPoint({5, 5}, {0.1f, 0.1f});
    ASSERT_TRUE(onFloor.has_value());
    ExpectNear(*onFloor, {5, 5}, 1e-4f);
}

TEST(NavMeshTest, NonConvexFloorInEitherWindingTurnsAtTheInnerCorner) {
    // The inner corner is at (6, 6). The straight line from (17, 3) to (3, 17) passes through (10,
    // 10) in the notch, so the path has to bend around that corner.
    const std::vector<Vec2> lShape{{0, 0}, {20, 0}, {20, 6}, {6, 6}, {6, 20}, {0, 20}};
    struct Case {
        const char* name;
        std::vector<Vec2> polygon;
    };
    // The last polygon repeats its first point at the end and has (10, 0) in the middle of a
    // straight edge; both must be accepted as the same floor.
    const Case cases[] = {
        {"counter-clockwise", lShape},
        {"clockwise", std::vector<Vec2>(lShape.rbegin(), lShape.rend())},
        {"closed, with a point on an edge",
         {{0, 0}, {10, 0}, {20, 0}, {20, 6}, {6, 6}, {6, 20}, {0, 20}, {0, 0}}},
    };
    NavMesh mesh;
    std::vector<Vec2> corners;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavBuildInput in;
        in.walkable = {c.polygon};
        BuildReady(mesh, in);
        EXPECT_FALSE(mesh.IsOnMesh({12, 12}, 0.5f));  // the notch is not floor
        ASSERT_TRUE(mesh.FindPath({17, 3}, {3, 17}, corners));
        ASSERT_GE(corners.size(), 3u);
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            const float d = Vec2::Distance(corners[i], {6, 6});
            // The same band as for box corners, 0.2 to 0.8, since the inner corner of the floor
            // pushes the agent out in the same way.
            EXPECT_GE(d, kRadius - kErosionSlack);
            EXPECT_LE(d, kRadius * 1.5f + kErosionSlack);
        }
        ExpectNear(corners.back(), {3, 17}, 1e-4f);
    }
}

TEST(NavMeshTest, TrianglesCoverTheErodedFloorOutsideTheObstacles) {
    NavMesh mesh;
    int visited = 0;
    // Before the first build there is nothing to visit, and the callback must not run.
    mesh.ForEachTriangle([&](Vec2, Vec2, Vec2) { ++visited; });
    EXPECT_EQ(visited, 0);

    const NavObstacle box{{15, 10}, {4, 4}};
    BuildReady(mesh, Stage({box}));
    double area = 0;
    mesh.ForEachTriangle([&](Vec2 a, Vec2 b, Vec2 c) {
        // Twice the signed area, positive for counter-clockwise order. The operands are widened to
        // double before the subtraction, to keep rounding out of the total.
        const double doubled = (double(b.x) - a.x) * (c.y - a.y) - (double(b.y) - a.y) * (c.x - a.x);
        EXPECT_GT(doubled, 0) << "not counter-clockwise";
        area += doubled / 2;
        const Vec2 centroid = (a + b + c) / 3.f;
        EXPECT_TRUE(mesh.IsOnMesh(centroid, 0.01f));
        EXPECT_GE(DistanceToBox(box, centroid), kRadius - kErosionSlack);
    });
    // Floor shrunk by the radius on every side, minus the box grown by it (rounded corners ignored).
    const double expected = (30 - 2 * kRadius) * (20 - 2 * kRadius) - (4 + 2 * kRadius) * (4 + 2 * kRadius);
    // 29.2 x 19.2 less 4.8 x 4.8 is 537.6, so 3 percent allows about 16 either way. Leaving out
    // the rounding of the four corners costs only about 0.14.
    EXPECT_NEAR(area, expected, expected * 0.03);
}

// Each case spoils one thing in a valid Stage. The reason has to appear both in the op's error and
// in an Error log line, and no query may still see the earlier mesh.
TEST(NavMeshTest, BadInputFailsWithALoggedReasonAndQueriesFailCleanly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(NavBuildInput&)> spoil;
        const char* reason;
    };
    // The reasons are matched as substrings, so the rest of the wording is free to change. On the
    // 30 x 20 floor a cell of 0.005 already means 6000 x 4000 = 24 million cells, and 1e-4 means
    // 60 billion, more than 32 bits can count.
    const Case cases[] = {
        {"no walkable polygons", [](NavBuildInput& in) { in.walkable.clear(); }, "no walkable polygons"},
        {"two-point polygon",
         [](NavBuildInput& in) {
             // Added beside the valid floor, so one bad polygon must fail the whole build, not
             // just be left out.
             in.walkable.push_back({{0, 0}, {5, 5}});
         },
         "fewer than 3"},
        {"zero-area polygon",
         [](NavBuildInput& in) {
             in.walkable.push_back({{0, 0}, {5, 5}, {10, 10}});
         },
         "zero area"},
        {"NaN point", [=](NavBuildInput& in) { in.walkable[0][2].x = nan; }, "non-finite"},
        {"self-crossing polygon",
         [](NavBuildInput& in) {
             // The first and third edges cross at (4.5, 4.5). The two halves wind in opposite
             // directions and their signed areas cancel to 0, so the crossing has to be reported
             // ahead of the zero area.
             in.walkable = {{{0, 0}, {9, 9}, {9, 0}, {0, 9}}};
         },
         "crosses"},
        {"zero agent radius", [](NavBuildInput& in) { in.agentRadius = 0; }, "agent radius"},
        {"negative agent radius", [](NavBuildInput& in) { in.agentRadius = -0.4f; }, "agent radius"},
        {"NaN agent radius", [=](NavBuildInput& in) { in.agentRadius = nan; }, "agent radius"},
        {"zero cell size", [](NavBuildInput& in) { in.cellSize = 0; }, "cell size"},
        {"NaN cell size", [=](NavBuildInput& in) { in.cellSize = nan; }, "cell size"},
        {"cell size far too small", [](NavBuildInput& in) { in.cellSize = 1e-4f; },
         "too large for cell size"},
        {"grid too large", [](NavBuildInput& in) { in.cellSize = 0.005f; }, "too large for cell size"},
        {"NaN obstacle",
         [=](NavBuildInput& in) {
             in.obstacles = {{{nan, 1}, {1, 1}}};
         },
         "obstacle 0"},
        {"flat obstacle",
         [](NavBuildInput& in) {
             in.obstacles = {{{5, 5}, {1, 0}}};
         },
         "obstacle 0"},
        {"floor narrower than the agent",
         [](NavBuildInput& in) {
             // The agent needs 0.8 of width, so a floor 0.6 wide is valid input that erodes to
             // nothing.
             in.walkable = {Rect({0, 0}, {0.6f, 5})};
         },
         "nothing is walkable"},
        {"obstacle covering the floor",
         [](NavBuildInput& in) {
             // Covers x from -5 to 35 and y from -10 to 30, the entire floor with room to spare.
             in.obstacles = {{{15, 10}, {40, 40}}};
         },
         "nothing is walkable"},
    };
    NavMesh mesh;
    std::vector<Vec2> corners;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildReady(mesh, Stage());  // a bad rebuild must also drop the good mesh
        NavBuildInput input = Stage();
        c.spoil(input);
        // Created after the good build, so it captures only what the bad rebuild logs.
        LogCapture log;
        auto op = mesh.StartRebuild(std::move(input));
        // Done does not mean succeeded: a failed build also ends the polling, and the outcome is
        // read from the op.
        ASSERT_TRUE(PollUntilDone(mesh, *op));
        EXPECT_FALSE(op->Succeeded());
        EXPECT_NE(op->Error().find(c.reason), std::string::npos) << op->Error();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_FALSE(mesh.IsReady());
        EXPECT_FALSE(mesh.FindPath({5, 5}, {25, 15}, corners));
        EXPECT_FALSE(mesh.IsOnMesh({5, 5}, 1.f));
        EXPECT_FALSE(mesh.NearestPoint({5, 5}, {1, 1}).has_value());
        int triangles = 0;
        mesh.ForEachTriangle([&](Vec2, Vec2, Vec2) { ++triangles; });
        EXPECT_EQ(triangles, 0);
    }
}

// The two floors do not overlap, so a single point on each tells which build was adopted.
TEST(NavMeshTest, NewerRebuildSupersedesAPendingOne) {
    NavBuildInput left, right;
    left.walkable = {Rect({0, 0}, {10, 10})};
    right.walkable = {Rect({20, 0}, {30, 10})};
    NavMesh mesh;
    LogCapture log;

    auto first = mesh.StartRebuild(left);
    auto second = mesh.StartRebuild(right);
    // The older op ends inside the second StartRebuild, with no Poll in between, so whoever waits
    // on it is released at once.
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Succeeded());
    EXPECT_EQ(first->Error(), "superseded");
    EXPECT_FALSE(second->IsDone());

    ASSERT_TRUE(PollUntilDone(mesh, *second));
    EXPECT_TRUE(second->Succeeded()) << second->Error();
    EXPECT_TRUE(mesh.IsOnMesh({25, 5}));
    EXPECT_FALSE(mesh.IsOnMesh({5, 5}));  // the superseded floor never shows up
    // Checked again after the newer build has landed: an op's outcome must not change once it is
    // done.
    EXPECT_EQ(first->Error(), "superseded");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // superseding is routine, not an error

    // A burst of rebuilds: only the last one lands.
    std::vector<std::shared_ptr<NavBuildOp>> ops;
    // Even values of i build the right floor, so the last of the five, i = 4, is the one that
    // holds (25, 5).
    for (int i = 0; i < 5; ++i) ops.push_back(mesh.StartRebuild(i % 2 ? left : right));
    ASSERT_TRUE(PollUntilDone(mesh, *ops.back()));
    for (size_t i = 0; i + 1 < ops.size(); ++i) EXPECT_EQ(ops[i]->Error(), "superseded") << i;
    EXPECT_TRUE(ops.back()->Succeeded());
    EXPECT_TRUE(mesh.IsOnMesh({25, 5}));
}

TEST(NavMeshTest, DestroyingTheMeshCancelsAPendingBuild) {
    std::shared_ptr<NavBuildOp> op;
    {
        // The inner scope ends the mesh's life with the build still pending. The op is shared and
        // outlives it, and the destructor has to finish it, since nobody can call Poll any more.
        NavMesh mesh;
        op = mesh.StartRebuild(Stage());
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->Error(), "cancelled");
}

}  // namespace
