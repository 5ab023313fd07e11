// How colliders map onto bodies, what a bad size does, and that each engine gets a fresh world.
#include <functional>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

using eng::LogLevel;
using eng::SceneObject;
using eng::Vec2;
using eng::physics::BoxCollider2D;
using eng::physics::CircleCollider2D;
using eng::physics::Physics2D;

// Counter carries a box and a circle on one body and Sign carries one box on its own, which makes
// 2 bodies and 3 fixtures.
TEST_F(PhysicsTest, CollidersOfOneObjectShareOneBodyThatGoesWithTheLast) {
    SceneObject* o = SceneObject::Create("Counter");
    auto* box = o->AddComponent<BoxCollider2D>(Vec2{2, 1});
    auto* circle = o->AddComponent<CircleCollider2D>(0.5f, Vec2{0, 1});
    SceneObject* child = SceneObject::Create("Sign", o);
    child->AddComponent<BoxCollider2D>(Vec2{1, 1});
    EXPECT_EQ(World().BodyCount(), 2) << "a child object has a body of its own";
    EXPECT_EQ(World().FixtureCount(), 3);

    // Deactivating Sign removes its body and fixture; disabling the box takes one of Counter's two
    // fixtures but leaves the body, because the circle still needs it.
    child->SetActive(false);
    box->SetEnabled(false);
    EXPECT_EQ(World().BodyCount(), 1);
    EXPECT_EQ(World().FixtureCount(), 1);
    EXPECT_TRUE(circle->IsInWorld());
    EXPECT_FALSE(box->IsInWorld());
    circle->SetEnabled(false);
    EXPECT_EQ(World().BodyCount(), 0);
}

// One row per refused size: `add` puts the bad collider on the object it is given, and `message`
// is a piece of the expected error text, not the whole of it.
struct BadSize {
    const char* name;
    std::function<void(SceneObject&)> add;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const BadSize& p, std::ostream* os) {
    *os << p.name;
}

// clang-format off
const BadSize kBadSizes[] = {
    {"zero width",      [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{0, 1}); },  "size must be"},
    {"negative height", [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{1, -2}); }, "size must be"},
    {"zero radius",     [](SceneObject& o) { o.AddComponent<CircleCollider2D>(0.f); },      "radius must be"},
    {"negative radius", [](SceneObject& o) { o.AddComponent<CircleCollider2D>(-1.f); },     "radius must be"},
};
// clang-format on

class BadSizeTest : public PhysicsTest, public ::testing::WithParamInterface<BadSize> {};

// The crate has a dynamic body's component and a recorder and stands in the area, so a collider
// that slipped through would show up both as a second body and as a trigger event.
TEST_P(BadSizeTest, IsRefusedWithAnErrorNamingTheObjectAndBuildsNothing) {
    SceneObject* bad = SceneObject::Create("Crate_07");
    bad->AddComponent<eng::physics::Rigidbody2D>();
    GetParam().add(*bad);
    bad->AddComponent<Recorder>(log);
    Area("Area", {0, 0});
    Step(3);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "'Crate_07'"));
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, GetParam().message));
    EXPECT_EQ(World().BodyCount(), 1) << "only the area's";
    EXPECT_TRUE(log.Of("Crate_07").empty());
}

INSTANTIATE_TEST_SUITE_P(Physics2D, BadSizeTest, ::testing::ValuesIn(kBadSizes),
                         [](const ::testing::TestParamInfo<BadSize>& info) {
                             std::string name = info.param.name;
                             // Test names may not contain spaces, so "zero width" becomes
                             // "zero_width".
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name;
                         });

TEST_F(PhysicsTest, ResizingToABadSizeTakesTheColliderOutUntilTheSizeIsGoodAgain) {
    Area("Area", {0, 0});
    SceneObject* mover = Mover("Mover", {0, 0});
    auto* circle = mover->GetComponent<CircleCollider2D>();
    Step(2);
    // Runs between steps 2 and 3, so the exit reaches the area at once, as "!3", without waiting
    // for a step. The good radius is set before step 5 and gives the "@5" enter.
    circle->SetRadius(0.f);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "'Mover'"));
    EXPECT_FALSE(circle->IsInWorld());
    Step(2);
    circle->SetRadius(0.25f);
    Step(2);
    EXPECT_TRUE(circle->IsInWorld());
    EXPECT_EQ(log.Of("Area"),
              (std::vector<std::string>{"@1 +trigger Mover", "!3 -trigger Mover", "@5 +trigger Mover"}));
}

// The area's right face is at x = 1 and the mover's later centre at x = 1.6, so the radius alone
// decides whether they overlap. The changes come before steps 3, 5 and 7, and the one before step
// 3 must leave no entry.
TEST_F(PhysicsTest, ResizingAnOverlappingColliderReportsOnlyRealChanges) {
    Area("Area", {0, 0});
    SceneObject* mover = Mover("Mover", {0, 0});
    auto* circle = mover->GetComponent<CircleCollider2D>();
    Step(2);
    circle->SetRadius(0.4f);  // still inside: the rebuilt fixture touches again, nothing to tell
    Step(2);
    mover->GetTransform().SetPosition({1.6f, 0, 0});
    circle->SetRadius(0.5f);  // reaches x = 1.1: outside the area
    Step(2);
    circle->SetRadius(0.7f);  // reaches x = 0.9: inside again
    Step(2);
    EXPECT_EQ(log.Of("Mover"),
              (std::vector<std::string>{"@1 +trigger Area", "@5 -trigger Area", "@7 +trigger Area"}));
}

TEST(Physics2DWorld, EachEngineGetsAFreshWorld) {
    {
        // The inner scope destroys this harness before the second one starts, so the two engines
        // never coexist.
        testing_support::Harness first(OneStepPerFrame());
        SceneObject::Create("Old")->AddComponent<BoxCollider2D>(Vec2{1, 1});
        ASSERT_NE(Physics2D::CurrentWorld(), nullptr);
        EXPECT_EQ(Physics2D::CurrentWorld()->BodyCount(), 1);
    }
    testing_support::Harness second(OneStepPerFrame());
    EXPECT_EQ(Physics2D::CurrentWorld(), nullptr) << "nothing carried over";
    // Declared after `second` and therefore destroyed before it, the reverse of the fixture's
    // order. The recorder keeps a pointer to this log, so the world has to be destroyed by hand
    // while the log still exists.
    EventLog log;
    SceneObject* area = SceneObject::Create("Area");
    area->AddComponent<BoxCollider2D>(Vec2{2, 2}, Vec2{}, true);
    SceneObject* mover = SceneObject::Create("Mover");
    mover->AddComponent<eng::physics::Rigidbody2D>();
    mover->AddComponent<CircleCollider2D>(0.5f);
    mover->AddComponent<Recorder>(log);
    second.RunFrames(2);
    EXPECT_EQ(Physics2D::CurrentWorld()->BodyCount(), 2);
    // Two frames run, but the overlap gives a single enter; the second frame adds nothing.
    EXPECT_EQ(log.Of("Mover").size(), 1u) << "the new world steps and reports";
    second.GetEngine().DestroyWorld();  // before `log` goes
}

}  // namespace
}  // namespace physics_test
