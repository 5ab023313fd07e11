// One physics fixed step of a busy stage: 40 dynamic movers shuttling through 80 static trigger areas
// (8 rows of 10), with contacts beginning and ending as they go. Events go to a counting component.
// Reports operator-new calls per step (expected 0; Box2D's own malloc pools are checked by
// tests/engine/physics/SteadyStepAllocationTest).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

namespace {

class EventCounter final : public eng::Component {
  public:
    void OnTriggerEnter2D(eng::SceneObject&) override { ++events; }
    void OnTriggerExit2D(eng::SceneObject&) override { ++events; }
    long events = 0;
};

struct Stage {
    std::vector<eng::Ref<eng::physics::Rigidbody2D>> movers;
    long steps = 0;

    Stage() {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 10; ++col) {
                eng::SceneObject* a = eng::SceneObject::Create(fmt::format("Area{}_{}", row, col));
                a->GetTransform().SetPosition({col * 3.f, row * 3.f, 0});
                a->AddComponent<eng::physics::BoxCollider2D>(eng::Vec2{1, 1}, eng::Vec2{}, true);
            }
            for (int i = 0; i < 5; ++i) {
                eng::SceneObject* m = eng::SceneObject::Create(fmt::format("Mover{}_{}", row, i));
                m->GetTransform().SetPosition({i * 6.f + 0.5f, row * 3.f, 0});
                auto* rb = m->AddComponent<eng::physics::Rigidbody2D>();
                rb->SetVelocity({i % 2 ? 3.f : -3.f, 0});
                m->AddComponent<eng::physics::CircleCollider2D>(0.3f);
                m->AddComponent<EventCounter>();
                movers.push_back(rb);
            }
        }
    }

    void Step() {
        if (steps++ % 100 == 0)
            for (auto& rb : movers) rb->SetVelocity(-rb->Velocity());  // turn round every 2 s
        eng::physics::Physics2D::CurrentWorld()->Step(0.02f);
    }
};

void BM_PhysicsStep_40Movers_80Areas(benchmark::State& state) {
    eng::Log::SetStderr(false);
    auto engine = std::make_unique<eng::Engine>(eng::Engine::Options{true, false});
    {
        Stage stage;
        for (int i = 0; i < 400; ++i) stage.Step();  // warm up: pools and buffers at working size
        const uint64_t before = bench_support::AllocationCount();
        for (auto _ : state) stage.Step();
        state.counters["allocsPerStep"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                          static_cast<double>(state.iterations());
        state.counters["contactPairs"] =
            static_cast<double>(eng::physics::Physics2D::CurrentWorld()->ContactPairCount());
        state.SetItemsProcessed(state.iterations());
        engine->DestroyWorld();
    }
    engine.reset();
    eng::Log::SetStderr(true);
}
BENCHMARK(BM_PhysicsStep_40Movers_80Areas)->Unit(benchmark::kMicrosecond);

}  // namespace
