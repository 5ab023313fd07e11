#pragma once
// The 2D physics of the running engine, over Box2D. Created on first use (the first collider that
// wakes) as an engine module with its own world; a new Engine gets a new world.
//
// Bodies: one per object that has colliders in the world, shared by that object's colliders; its type
// comes from the object's Rigidbody2D (enabled), static without one. Only a dynamic body makes
// contacts: dynamic-static, dynamic-kinematic and dynamic-dynamic pairs touch, nothing else does.
// Trigger-trigger pairs count (a trigger area notices an otter whose own collider is a trigger, as long
// as one of the two bodies is dynamic).
// Layers: an object's layer gives its category bit; Layers' collision matrix gives the mask.
//
// Each fixed step (after FixedUpdate of components):
//   1. transforms -> bodies: an object whose transform moved (Transform::Version) is teleported there;
//      a layer or scale change is applied. A dynamic body with a pending MovePosition is not teleported.
//   2. velocities: Rigidbody2D velocity, or the velocity that reaches a MovePosition target.
//   3. the world steps (8 velocity, 3 position iterations).
//   4. bodies -> transforms for dynamic and kinematic bodies.
//   5. queued contact events are delivered (see below).
//
// Events, per (object, other object) pair and kind, however many colliders overlap on either side:
// OnTriggerEnter2D/Exit2D when either collider is a trigger, OnCollisionEnter2D/Exit2D between solids,
// to every component of both objects. Enter when the first collider pair starts touching, exit when
// the last stops. There are no "stay" events.
// A collider leaving the world (its component disabled or destroyed, its object deactivated or
// destroyed) ends its contacts at once: the exits go to the side still active, inside that call,
// never to the side that left. A collider entering the world, a teleport, a body-type or trigger
// switch take effect at the next step and report there.
#include <cstdint>
#include <memory>
#include "engine/core/EngineModule.h"
#include "engine/core/Vec.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace eng::physics {

class PhysicsWorld;

class Physics2D final : public EngineModule {
  public:
    static constexpr uint16_t kAllLayers = 0xFFFF;  // layer masks: bit n = layer n

    // The object of the first collider (trigger or solid) containing the point, world units; null if
    // none. Objects moved since the last step are brought up to date first.
    static SceneObject* OverlapPoint(Vec2 point, uint16_t layerMask = kAllLayers);
    // As OverlapPoint for a circle (centre and radius in world units).
    static SceneObject* OverlapCircle(Vec2 center, float radius, uint16_t layerMask = kAllLayers);

    // The running engine's world, created and registered on first use.
    static PhysicsWorld& World();
    // Null until something used physics with the running engine.
    static PhysicsWorld* CurrentWorld();

    void OnFixedStep(float fixedDt) override;
    void OnShutdown() override;

    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D() override;

  private:
    Physics2D();
    static Physics2D& Module();

    Engine* engine_ = nullptr;  // the engine the world belongs to
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace eng::physics
