// A steady physics step allocates nothing: 40 movers shuttling through 80 areas, contacts beginning
// and ending all the time. Counted through the AddressSanitizer allocator hooks, so the test only
// runs in sanitizer builds (the dev preset); elsewhere it is skipped.
#include "PhysicsTestKit.h"

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace physics_test {
namespace {

using eng::SceneObject;
using eng::Vec2;

thread_local bool t_counting = false;
thread_local long t_allocations = 0;

void OnMalloc(const volatile void*, size_t) {
    if (t_counting) ++t_allocations;
}
void OnFree(const volatile void*) {}

// Counts events without allocating.
class EventCounter final : public eng::Component {
  public:
    void OnTriggerEnter2D(SceneObject&) override { ++events; }
    void OnTriggerExit2D(SceneObject&) override { ++events; }
    long events = 0;
};

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "needs the sanitizer allocator";
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    ASSERT_TRUE(installed);

    // 8 rows of 10 one-unit areas, 3 units apart; 5 movers per row shuttle along it.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) {
            SceneObject* a = SceneObject::Create(fmt::format("Area{}_{}", row, col));
            a->GetTransform().SetPosition({col * 3.f, row * 3.f, 0});
            a->AddComponent<eng::BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
        }
    std::vector<eng::Ref<eng::Rigidbody2D>> bodies;
    eng::Ref<EventCounter> counter;
    for (int row = 0; row < 8; ++row) {
        for (int i = 0; i < 5; ++i) {
            SceneObject* m = SceneObject::Create(fmt::format("Mover{}_{}", row, i));
            m->GetTransform().SetPosition({i * 6.f + 0.5f, row * 3.f, 0});
            auto* rb = m->AddComponent<eng::Rigidbody2D>();
            rb->SetVelocity({i % 2 ? 3.f : -3.f, 0});
            m->AddComponent<eng::CircleCollider2D>(0.3f);
            auto* c = m->AddComponent<EventCounter>();
            if (!counter) counter = c;
            bodies.push_back(rb);
        }
    }
    eng::PhysicsWorld& world = World();
    auto run = [&](int steps) {
        for (int k = 0; k < steps; ++k) {
            if (k % 100 == 0)
                for (auto& rb : bodies) rb->SetVelocity(-rb->Velocity());
            world.Step(0.02f);
        }
    };
    run(400);  // two round trips: every pool and buffer has grown to its working size
    const long eventsBefore = counter->events;

    t_allocations = 0;
    t_counting = true;
    run(400);
    t_counting = false;

    EXPECT_EQ(t_allocations, 0);
    EXPECT_GT(counter->events, eventsBefore + 4) << "contacts kept beginning and ending";
}

}  // namespace
}  // namespace physics_test
