// Point and circle queries (taps on world objects).
#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

using eng::SceneObject;
using eng::Vec2;
using eng::physics::Physics2D;

// Turns a layer number into its mask bit, so Bit(8) is 256. Layers 0 to 15 fit; for a larger one
// the cast would drop the bit.
constexpr uint16_t Bit(int layer) {
    return static_cast<uint16_t>(1u << layer);
}

// "Box": solid 2 x 2 at the origin, layer 0. "Ring": trigger circle of radius 1 at (5, 0), layer 8.
class OverlapQueryTest : public PhysicsTest {
  public:
    void SetUp() override {
        Area("Box", {0, 0}, {2, 2}, false);
        SceneObject* ring = SceneObject::Create("Ring");
        ring->GetTransform().SetPosition({5, 0, 0});
        ring->AddComponent<eng::physics::CircleCollider2D>(1.f, Vec2{}, true);
        ring->SetLayer(8);
    }
    // Gives "-" when nothing is hit, so a table row can expect a miss in the same way as a name.
    static std::string NameAt(Vec2 p, uint16_t mask = Physics2D::kAllLayers) {
        SceneObject* o = Physics2D::OverlapPoint(p, mask);
        return o ? o->Name() : "-";
    }
};

TEST_F(OverlapQueryTest, PointFindsTheColliderUnderItWithinTheMask) {
    struct Row {
        Vec2 point;
        uint16_t mask;
        const char* expected;
    };
    // No step has run when these are asked. (5.75, 0.75) is about 1.06 from the ring's centre,
    // just beyond its radius of 1.
    const Row rows[] = {
        {{0, 0}, Physics2D::kAllLayers, "Box"},
        {{0.95f, -0.95f}, Physics2D::kAllLayers, "Box"},
        {{1.05f, 0}, Physics2D::kAllLayers, "-"},
        {{5.9f, 0}, Physics2D::kAllLayers, "Ring"},    // triggers answer too
        {{5.75f, 0.75f}, Physics2D::kAllLayers, "-"},  // inside the ring's bounds, outside the circle
        {{5, 0}, Bit(0), "-"},
        {{5, 0}, Bit(8), "Ring"},
        {{0, 0}, Bit(8), "-"},
    };
    for (const Row& r : rows) EXPECT_EQ(NameAt(r.point, r.mask), r.expected) << r.point.x << "," << r.point.y;
}

// The step first settles both colliders in the world, so an answer taken from stale positions
// would still find Box at the origin.
TEST_F(OverlapQueryTest, PointSeesObjectsMovedOrSwitchedOffSinceTheLastStep) {
    Step();
    Get("Box").GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(NameAt({10, 0}), "Box") << "moved this frame, no step yet";
    EXPECT_EQ(NameAt({0, 0}), "-");
    Get("Ring").GetComponent<eng::physics::CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NameAt({5, 0}), "-");
}

TEST_F(OverlapQueryTest, CircleFindsWhatItTouches) {
    auto nameNear = [](Vec2 c, float r) {
        SceneObject* o = Physics2D::OverlapCircle(c, r);
        return o ? o->Name() : std::string("-");
    };
    // (2.3, 0) is 1.3 from the box's face and 1.7 from the ring.
    EXPECT_EQ(nameNear({2.3f, 0}, 1.f), "-");
    // The radius of 1.5 reaches the box, 1.3 away, but not the ring at 1.7, so only one answer is
    // possible.
    EXPECT_EQ(nameNear({2.3f, 0}, 1.5f), "Box");
    // The ring's edge is 0.5 away and the box's face 2.5.
    EXPECT_EQ(nameNear({3.5f, 0}, 0.6f), "Ring");
}

// Uses a bare harness because the fixture's World() would dereference a null world here.
TEST(Physics2DQueries, AnswerNothingBeforeAnyColliderExists) {
    testing_support::Harness h(OneStepPerFrame());
    EXPECT_EQ(Physics2D::CurrentWorld(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.f), nullptr);
}

}  // namespace
}  // namespace physics_test
