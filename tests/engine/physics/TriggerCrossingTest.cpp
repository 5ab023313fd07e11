// A mover crossing a trigger area at 5 world units per second: one enter as it comes in, one exit as
// it leaves, on both objects, whatever the mover's colliders are. Steps are checked against the
// geometry: an event may trail the first (or last) overlapping position by one step, no more.
#include <functional>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

using eng::SceneObject;
using eng::Vec2;
using eng::physics::BodyType;
using eng::physics::BoxCollider2D;
using eng::physics::CircleCollider2D;
using eng::physics::Rigidbody2D;

constexpr float kStartX = -3.05f;  // off the 0.1 grid so that no position grazes an edge
constexpr float kPerStep = 0.1f;   // 5 units/s * 0.02 s
constexpr float kAreaHalf = 1.f;   // the area is a 2 x 2 box at the origin
constexpr int kSteps = 70;

struct Crossing {
    const char* name;
    std::function<void(SceneObject&)> addColliders;
    float reachLeft, reachRight;  // how far the mover's colliders reach from its centre along x
    BodyType bodyType;
    bool reports;
};
void PrintTo(const Crossing& p, std::ostream* os) {
    *os << p.name;
}

// clang-format off
const Crossing kCrossings[] = {
    {"solid circle", [](SceneObject& o) { o.AddComponent<CircleCollider2D>(0.5f); },
     0.5f, 0.5f, BodyType::Dynamic, true},
    {"solid box", [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f}); },
     0.3f, 0.3f, BodyType::Dynamic, true},
    // Box2D 2.4.1 makes contacts between two sensors: an area notices a mover whose collider is a trigger.
    {"trigger circle", [](SceneObject& o) { o.AddComponent<CircleCollider2D>(0.5f, Vec2{}, true); },
     0.5f, 0.5f, BodyType::Dynamic, true},
    {"circle and an offset box on one mover",
     [](SceneObject& o) {
         o.AddComponent<CircleCollider2D>(0.3f);
         o.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.4f}, Vec2{0.55f, 0.f});
     },
     0.3f, 0.75f, BodyType::Dynamic, true},
    // Neither body dynamic: no contact at all.
    {"kinematic mover", [](SceneObject& o) { o.AddComponent<CircleCollider2D>(0.5f); },
     0.5f, 0.5f, BodyType::Kinematic, false},
};
// clang-format on

float XAfter(int step) {
    return kStartX + kPerStep * static_cast<float>(step);
}

// Steps after which the mover's colliders overlap the area (first and last).
std::pair<int, int> OverlapSteps(const Crossing& c) {
    int first = -1, last = -1;
    for (int k = 0; k <= kSteps; ++k) {
        const float x = XAfter(k);
        if (x + c.reachRight > -kAreaHalf && x - c.reachLeft < kAreaHalf) {
            if (first < 0) first = k;
            last = k;
        }
    }
    return {first, last};
}

int StepOf(const std::string& entry) {
    return std::stoi(entry.substr(1));
}

class TriggerCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TriggerCrossingTest, OneEnterAndOneExitPerObjectPair) {
    const Crossing& c = GetParam();
    Area("Area", {0, 0});
    SceneObject* mover = SceneObject::Create("Mover");
    mover->GetTransform().SetPosition({kStartX, 0, 0});
    mover->AddComponent<Rigidbody2D>(c.bodyType)->SetVelocity({5, 0});
    c.addColliders(*mover);
    mover->AddComponent<Recorder>(log);

    Step(kSteps);

    EXPECT_NEAR(Position(mover).x, XAfter(kSteps), 1e-3f) << "a trigger never blocks";
    EXPECT_NEAR(Position(mover).y, 0.f, 1e-5f);
    if (!c.reports) {
        EXPECT_TRUE(log.Of("Mover").empty());
        EXPECT_TRUE(log.Of("Area").empty());
        return;
    }
    const auto [first, last] = OverlapSteps(c);
    ASSERT_GT(first, 0);
    for (const char* self : {"Mover", "Area"}) {
        const char* other = std::string(self) == "Mover" ? "Area" : "Mover";
        const auto& events = log.Of(self);
        ASSERT_EQ(events.size(), 2u) << self;
        EXPECT_EQ(events[0].substr(events[0].find(' ')), std::string(" +trigger ") + other);
        EXPECT_EQ(events[1].substr(events[1].find(' ')), std::string(" -trigger ") + other);
        EXPECT_EQ(events[0][0], '@') << "delivered by a step's dispatch";
        EXPECT_GE(StepOf(events[0]), first) << self;
        EXPECT_LE(StepOf(events[0]), first + 1) << self;
        EXPECT_GE(StepOf(events[1]), last + 1) << self;
        EXPECT_LE(StepOf(events[1]), last + 2) << self;
    }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, TriggerCrossingTest, ::testing::ValuesIn(kCrossings),
                         [](const ::testing::TestParamInfo<Crossing>& info) {
                             std::string name;
                             for (const char* ch = info.param.name; *ch; ++ch)
                                 name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace physics_test
