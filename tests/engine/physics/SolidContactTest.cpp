// Solids: a mover pressed against a wall hears one collision enter and no exit while it keeps pushing;
// a diagonal push slides along the wall (blocked across it, free along it) whether the mover is
// driven by its velocity or by MovePosition.
#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

using eng::SceneObject;
using eng::Vec2;
using eng::physics::Rigidbody2D;

constexpr float kRadius = 0.5f;
constexpr float kWallFace = -1.f;  // the wall is a 2 x 20 box at the origin
constexpr float kSkin = 0.02f;     // Box2D keeps about this much overlap or gap at rest
constexpr float kBlockedX = kWallFace - kRadius;

TEST_F(PhysicsTest, PressedAgainstASolidBeginsOnceAndEndsWhenItStepsAway) {
    Area("Wall", {0, 0}, {2, 20}, false);
    SceneObject* player = Mover("Player", {-3, 0});
    Rigidbody2D* rb = player->GetComponent<Rigidbody2D>();
    rb->SetVelocity({3, 0});

    Step(20);  // 1.5 units to the wall at 0.06 per step: pressed from step 25 or so on
    EXPECT_TRUE(log.Of("Player").empty());
    Step(80);
    ASSERT_EQ(log.Of("Player").size(), 1u);
    EXPECT_EQ(log.Of("Player")[0].substr(log.Of("Player")[0].find(' ')), " +collision Wall");
    EXPECT_EQ(log.Of("Wall").size(), 1u);
    EXPECT_NEAR(Position(player).x, kBlockedX, kSkin) << "held at the face while pushing";

    rb->SetVelocity({-3, 0});
    Step(10);
    ASSERT_EQ(log.Of("Player").size(), 2u);
    EXPECT_EQ(log.Of("Player")[1].substr(log.Of("Player")[1].find(' ')), " -collision Wall");
    EXPECT_EQ(log.Of("Wall").size(), 2u);
    EXPECT_LT(Position(player).x, kBlockedX - 0.3f);
}

struct Drive {
    const char* name;
    bool byMovePosition;
};
void PrintTo(const Drive& p, std::ostream* os) {
    *os << p.name;
}

class SlideAlongSolidTest : public PhysicsTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(SlideAlongSolidTest, DiagonalPushIsBlockedAcrossTheWallAndFreeAlongIt) {
    Area("Wall", {0, 0}, {2, 20}, false);
    SceneObject* player = Mover("Player", {-2, 0});
    Rigidbody2D* rb = player->GetComponent<Rigidbody2D>();
    const Vec2 velocity{2, 2};  // world units per second
    const int steps = 50;       // 1 s: 2 units along y, and x wants 1.5 past the face
    float maxX = -1e9f;
    for (int k = 0; k < steps; ++k) {
        if (GetParam().byMovePosition)
            rb->MovePosition(Position(player) + velocity * 0.02f);
        else
            rb->SetVelocity(velocity);
        Step();
        maxX = std::max(maxX, Position(player).x);
    }
    EXPECT_LE(maxX, kBlockedX + kSkin) << "never pushed into the wall";
    EXPECT_NEAR(Position(player).x, kBlockedX, kSkin) << "pressed against it";
    EXPECT_NEAR(Position(player).y, 2.f, 0.03f) << "the wall does not slow the sliding axis";
    EXPECT_EQ(log.Of("Player").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, SlideAlongSolidTest,
                         ::testing::Values(Drive{"Velocity", false}, Drive{"MovePosition", true}),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PhysicsTest, MovePositionReachesItsTargetInOneStepThenVelocityTakesOver) {
    SceneObject* player = Mover("Player", {0, 0});
    Rigidbody2D* rb = player->GetComponent<Rigidbody2D>();
    rb->MovePosition({0.5f, -0.25f});
    Step();
    EXPECT_NEAR(Position(player).x, 0.5f, 1e-4f);
    EXPECT_NEAR(Position(player).y, -0.25f, 1e-4f);
    EXPECT_FALSE(rb->MovePending());
    Step(5);
    EXPECT_NEAR(Position(player).x, 0.5f, 1e-4f) << "no velocity left over from the move";
}

TEST_F(PhysicsTest, TeleportingADynamicBodyByItsTransformMovesIt) {
    Area("Wall", {0, 0}, {2, 20}, false);
    SceneObject* player = Mover("Player", {-3, 0});
    player->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    Step(2);
    player->GetTransform().SetPosition({3, 5, 0});  // to the far side of the wall
    Step();
    EXPECT_NEAR(Position(player).x, 3.f, 1e-4f);
    EXPECT_NEAR(Position(player).y, 5.02f, 1e-4f) << "teleported, then moved by its velocity";
    EXPECT_TRUE(log.Of("Player").empty()) << "jumped over the wall without touching it";
}

}  // namespace
}  // namespace physics_test
