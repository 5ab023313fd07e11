// The stage's walkable area as the navigation build sees it: the polygons and boxes of the template,
// carried by the stage root's transform into world space.
#include <gtest/gtest.h>

#include "Game/World/StageNavArea.h"
#include "engine/core/SceneObject.h"
#include "support/Harness.h"

namespace {

constexpr float kNear = 1e-4f;

void ExpectAt(eng::Vec2 got, eng::Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kNear) << what;
    EXPECT_NEAR(got.y, want.y, kNear) << what;
}

struct Placement {
    const char* what;
    eng::Vec3 position;
    float rotation;
    float scale;
    eng::Vec2 corner;   // where the polygon's corner (2, 1) lands
    eng::Vec2 center;   // where the box's centre (1, 0) lands
    eng::Vec2 size;     // the box's size (2 x 1) there
    float boxRotation;  // the box's rotation (10 degrees) there
};

TEST(StageNavArea, BuildInputCarriesTheRootsTransform) {
    const Placement cases[] = {
        {"at the origin", {0, 0, 0}, 0.f, 1.f, {2, 1}, {1, 0}, {2, 1}, 10.f},
        {"moved", {10, -5, 0}, 0.f, 1.f, {12, -4}, {11, -5}, {2, 1}, 10.f},
        {"turned a quarter", {0, 0, 0}, 90.f, 1.f, {-1, 2}, {0, 1}, {2, 1}, 100.f},
        {"scaled", {1, 1, 0}, 0.f, 2.f, {5, 3}, {3, 1}, {4, 2}, 10.f},
    };
    testing_support::Harness h;
    for (const Placement& c : cases) {
        eng::SceneObject* root = eng::SceneObject::Create("Stage");
        root->GetTransform().SetPosition(c.position);
        root->GetTransform().SetLocalRotation(c.rotation);
        root->GetTransform().SetLocalScale({c.scale, c.scale, 1.f});
        StageNavArea* area = root->AddComponent<StageNavArea>();
        area->walkable = {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
        area->obstacles = {{{1, 0}, {2, 1}, 10.f}};
        area->agentRadius = 0.3f;
        area->cellSize = 0.05f;

        const eng::nav::NavBuildInput input = area->BuildInput();
        ASSERT_EQ(input.walkable.size(), 1u) << c.what;
        ASSERT_EQ(input.walkable[0].size(), 4u) << c.what;
        ExpectAt(input.walkable[0][2], c.corner, c.what);
        ASSERT_EQ(input.obstacles.size(), 1u) << c.what;
        ExpectAt(input.obstacles[0].center, c.center, c.what);
        ExpectAt(input.obstacles[0].size, c.size, c.what);
        EXPECT_NEAR(input.obstacles[0].rotationDegrees, c.boxRotation, kNear) << c.what;
        EXPECT_FLOAT_EQ(input.agentRadius, 0.3f) << c.what;
        EXPECT_FLOAT_EQ(input.cellSize, 0.05f) << c.what;
        root->Destroy();
        h.RunFrames(1);
    }
}

}  // namespace
