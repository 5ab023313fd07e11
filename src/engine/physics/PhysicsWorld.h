#pragma once
// The Box2D world behind Physics2D: bodies and fixtures for the colliders in it, the fixed-step
// pipeline (see Physics2D.h) and the queries. Private to the physics module and its tests.
#include <box2d/box2d.h>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/physics/ContactEvents.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace eng::physics {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : private b2ContactListener {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    bool Holds(const Collider2D& collider) const;
    // Puts the collider in the world (its object's body is created with the first one). Its shape
    // appears at once; contacts start at the next step.
    void Add(Collider2D& collider);
    // Takes it out; the object's body goes with its last collider. With deliverExits the exits of the
    // contacts it ends go out now (to the other side only); otherwise at the next dispatch.
    void Remove(Collider2D& collider, bool deliverExits);
    // Shape, offset or trigger flag changed: the fixture is rebuilt, contacts report at the next step.
    void Rebuild(Collider2D& collider);
    // The object's Rigidbody2D was enabled, disabled or changed type.
    void RefreshBodyType(SceneObject& object);

    // One fixed step, seconds (usually 0.02).
    void Step(float dt);
    // Transforms -> bodies (teleports, layer and scale changes); part of Step, also run by queries.
    void SyncTransforms();

    SceneObject* OverlapPoint(Vec2 point, uint16_t layerMask);
    SceneObject* OverlapCircle(Vec2 center, float radius, uint16_t layerMask);

    // Diagnostics (tests): Box2D bodies and fixtures, object pairs in contact.
    int BodyCount() const { return world_.GetBodyCount(); }
    int FixtureCount() const;
    size_t ContactPairCount() const { return events_.PairCount(); }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct BodyEntry {
        Ref<SceneObject> object;
        Ref<Rigidbody2D> rigidbody;  // null while the body is static for want of an enabled one
        b2Body* body = nullptr;      // owned by world_
        uint32_t objectSlot = 0;
        uint32_t transformVersion = 0;
        int layer = 0;
        Vec2 scale{1.f, 1.f};  // the object's lossy scale the shapes were built for
        uint32_t firstCollider = kNone;
        bool inUse = false;
    };
    struct ColliderEntry {
        Ref<Collider2D> collider;
        b2Fixture* fixture = nullptr;  // null while the scale leaves no shape
        uint32_t body = kNone;
        uint32_t nextInBody = kNone;
        bool inUse = false;
    };

    void BeginContact(b2Contact* contact) override { Report(contact, true); }
    void EndContact(b2Contact* contact) override { Report(contact, false); }
    void Report(b2Contact* contact, bool begin);

    uint32_t BodyFor(SceneObject& object);
    void ApplyBodyType(BodyEntry& entry, SceneObject& object);
    static void LookForContactsNextStep(b2Body& body);
    void CreateFixture(uint32_t colliderSlot);
    void DestroyFixture(uint32_t colliderSlot);
    void ApplyVelocities(float dt);
    void WriteBack();
    bool PassesMask(const b2Fixture& fixture, uint16_t layerMask) const;

    b2World world_;
    uint32_t id_;
    detail::ContactEvents events_;
    std::vector<BodyEntry> bodies_;
    std::vector<uint32_t> freeBodies_;
    std::vector<ColliderEntry> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::unordered_map<uint32_t, uint32_t> bodyByObjectSlot_;
};

}  // namespace eng::physics
