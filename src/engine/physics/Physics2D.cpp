/*
 * Keeps one process-wide module that holds at most one physics world, tied to the engine it was
 * made for. World creates on demand, CurrentWorld only looks, and the queries answer null instead
 * of creating a world. After the engine instance changes, the old world is ignored until World
 * replaces it.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng::physics {

Physics2D::Physics2D() = default;
Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Module() {
    static Physics2D module;
    return module;
}

PhysicsWorld* Physics2D::CurrentWorld() {
    Physics2D& m = Module();
    return m.world_ && m.engine_ == Engine::Instance() ? m.world_.get() : nullptr;
}

PhysicsWorld& Physics2D::World() {
    if (PhysicsWorld* w = CurrentWorld()) return *w;
    Physics2D& m = Module();
    m.world_ = std::make_unique<PhysicsWorld>();
    m.engine_ = Engine::Instance();
    // A world made without an engine is not registered as a module; World replaces it once an
    // engine runs.
    if (m.engine_) m.engine_->AddModule(&m);
    return *m.world_;
}

void Physics2D::OnFixedStep(float fixedDt) {
    if (world_) world_->Step(fixedDt);
}

void Physics2D::OnShutdown() {
    // Called while the engine walks its module list: stay registered, just forget the world.
    world_.reset();
    engine_ = nullptr;
}

SceneObject* Physics2D::OverlapPoint(Vec2 point, uint16_t layerMask) {
    PhysicsWorld* w = CurrentWorld();
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

SceneObject* Physics2D::OverlapCircle(Vec2 center, float radius, uint16_t layerMask) {
    PhysicsWorld* w = CurrentWorld();
    return w ? w->OverlapCircle(center, radius, layerMask) : nullptr;
}

}  // namespace eng::physics
