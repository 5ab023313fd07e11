// A steady physics step allocates nothing: 40 movers shuttling through 80 areas, contacts beginning
// and ending all the time. Counted through the AddressSanitizer allocator hooks, so the test only
// runs in sanitizer builds (the dev preset); elsewhere it is skipped.
#include "PhysicsTestKit.h"
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

using eng::SceneObject;
using eng::Vec2;

// Counts events without allocating.
class EventCounter final : public eng::Component {
  public:
    void OnTriggerEnter2D(SceneObject&) override { ++events; }
    void OnTriggerExit2D(SceneObject&) override { ++events; }
    long events = 0;
};

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer allocator";

    // 8 rows of 10 one-unit areas, 3 units apart; 5 movers per row shuttle along it.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) {
            SceneObject* a = SceneObject::Create(fmt::format("Area{}_{}", row, col));
            a->GetTransform().SetPosition({col * 3.f, row * 3.f, 0});
            a->AddComponent<eng::physics::BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
        }
    std::vector<eng::Ref<eng::physics::Rigidbody2D>> bodies;
    eng::Ref<EventCounter> counter;
    for (int row = 0; row < 8; ++row) {
        for (int i = 0; i < 5; ++i) {
            SceneObject* m = SceneObject::Create(fmt::format("Mover{}_{}", row, i));
            m->GetTransform().SetPosition({i * 6.f + 0.5f, row * 3.f, 0});
            auto* rb = m->AddComponent<eng::physics::Rigidbody2D>();
            rb->SetVelocity({i % 2 ? 3.f : -3.f, 0});
            m->AddComponent<eng::physics::CircleCollider2D>(0.3f);
            auto* c = m->AddComponent<EventCounter>();
            if (!counter) counter = c;
            bodies.push_back(rb);
        }
    }
    eng::physics::PhysicsWorld& world = World();
    auto run = [&](int steps) {
        for (int k = 0; k < steps; ++k) {
            if (k % 100 == 0)
                for (auto& rb : bodies) rb->SetVelocity(-rb->Velocity());
            world.Step(0.02f);
        }
    };
    run(400);  // two round trips: every pool and buffer has grown to its working size
    const long eventsBefore = counter->events;

    testing_support::AllocationCounter::Start();
    run(400);
    const long allocations = testing_support::AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(counter->events, eventsBefore + 4) << "contacts kept beginning and ending";
}

}  // namespace
}  // namespace physics_test
