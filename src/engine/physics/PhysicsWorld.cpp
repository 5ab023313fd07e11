/*
 * Mirrors scene objects in a Box2D world through two slot tables: bodies_, with an entry per
 * object that has colliders, and colliders_, chained per body through nextInBody. Box2D user data
 * holds indices into these tables, so the vectors may grow without breaking the links. A step
 * copies transforms into bodies, sets velocities, runs Box2D, writes positions back and then
 * dispatches the contact events. Adding, rebuilding and removing colliders is refused while Box2D
 * has its world locked.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

// Sections: world and tables · adding and removing colliders · body types · the fixed step ·
// contact reports.

namespace eng::physics {

using detail::ContactKind;
using detail::ContactSide;
using detail::DegreesToRadians;
using detail::FromB2;
using detail::ToB2;

namespace {
uint32_t g_nextWorldId = 1;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

Vec2 LossyScale2(const Transform& t) {
    const Vec3 s = t.LossyScale();
    return {s.x, s.y};
}
}  // namespace

// ---- world and tables ----

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.f, 0.f)), id_(g_nextWorldId++) {
    world_.SetAllowSleeping(false);
    world_.SetContactListener(this);
    bodies_.reserve(256);
    colliders_.reserve(256);
    freeBodies_.reserve(256);
    freeColliders_.reserve(256);
}

// b2World frees its bodies without reporting; colliders still pointing here read as out of the world
// because this world's id is never reused.
PhysicsWorld::~PhysicsWorld() {
    // events_ is declared after world_ and so destroyed before it; detaching the listener keeps
    // callbacks from reaching dead members.
    world_.SetContactListener(nullptr);
}

int PhysicsWorld::FixtureCount() const {
    int n = 0;
    // A collider whose scale leaves no shape keeps its slot but has no fixture, so it is not
    // counted.
    for (const ColliderEntry& c : colliders_) n += c.inUse && c.fixture ? 1 : 0;
    return n;
}

bool PhysicsWorld::Holds(const Collider2D& collider) const {
    // A slot number means something only together with the world's id: slot 3 of another world
    // could be in use here by a different collider.
    if (collider.worldId_ != id_ || collider.worldSlot_ < 0) return false;
    const auto slot = static_cast<size_t>(collider.worldSlot_);
    return slot < colliders_.size() && colliders_[slot].inUse && colliders_[slot].collider == &collider;
}

// ---- adding and removing colliders ----

uint32_t PhysicsWorld::BodyFor(SceneObject& object) {
    const uint32_t objectSlot = object.SlotIndex();
    if (auto it = bodyByObjectSlot_.find(objectSlot); it != bodyByObjectSlot_.end()) return it->second;

    uint32_t index;
    // Freed entries are reused in place and bodies_ never shrinks, so the index of a live body
    // stays valid.
    if (freeBodies_.empty()) {
        index = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    } else {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    }
    const Transform& t = object.GetTransform();
    b2BodyDef def;
    // Only a starting value: ApplyBodyType below sets the type the Rigidbody2D asks for.
    def.type = b2_staticBody;
    def.position = ToB2(t.Position().xy());
    def.angle = DegreesToRadians(t.Rotation());
    def.fixedRotation = true;
    def.allowSleep = false;
    def.userData.pointer = index;

    BodyEntry& entry = bodies_[index];
    entry = BodyEntry{};
    entry.object = &object;
    entry.body = world_.CreateBody(&def);
    entry.objectSlot = objectSlot;
    // Recorded now so that the next SyncTransforms does not take the starting pose for a move.
    entry.transformVersion = t.Version();
    entry.layer = object.Layer();
    entry.scale = LossyScale2(t);
    entry.inUse = true;
    ApplyBodyType(entry, object);
    bodyByObjectSlot_.emplace(objectSlot, index);
    return index;
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (world_.IsLocked()) {
        Log::Errorf("physics: '{}' tried to add a collider during the physics step", collider.Name());
        return;
    }
    // Adding a collider twice rebuilds it, so it never takes a second slot.
    if (Holds(collider)) {
        Rebuild(collider);
        return;
    }
    const uint32_t bodyIndex = BodyFor(collider.GetSceneObject());
    uint32_t slot;
    if (freeColliders_.empty()) {
        slot = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
    } else {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    }
    // Taken only after BodyFor, which may reallocate bodies_.
    BodyEntry& body = bodies_[bodyIndex];
    // The new slot goes to the head of the body's chain: adding 7 to 5 -> 2 gives 7 -> 5 -> 2.
    // CreateFixture must come after this, since it reads the collider and body from the entry.
    colliders_[slot] = ColliderEntry{&collider, nullptr, bodyIndex, body.firstCollider, true};
    body.firstCollider = slot;
    collider.worldSlot_ = static_cast<int>(slot);
    collider.worldId_ = id_;
    CreateFixture(slot);
}

void PhysicsWorld::CreateFixture(uint32_t slot) {
    ColliderEntry& entry = colliders_[slot];
    const BodyEntry& body = bodies_[entry.body];
    Collider2D* collider = entry.collider.Get();
    ColliderShape shape;
    // Without a shape the collider keeps its slot and its place in the chain, so SyncTransforms
    // can give it a fixture once the scale changes.
    if (!collider || !collider->DescribeShape(body.scale, shape)) return;

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Box) {
        box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, ToB2(shape.center), 0.f);
        def.shape = &box;
    } else {
        circle.m_p = ToB2(shape.center);
        circle.m_radius = shape.radius;
        def.shape = &circle;
    }
    def.isSensor = collider->IsTrigger();
    def.friction = 0.f;  // movers slide along walls instead of sticking to them
    def.restitution = 0.f;
    def.density = 1.f;
    def.filter.categoryBits = Layers::CategoryBits(body.layer);
    def.filter.maskBits = Layers::MaskBits(body.layer);
    // Report uses this slot to get from a Box2D contact back to the collider entry and its body.
    def.userData.pointer = slot;
    entry.fixture = body.body->CreateFixture(&def);
}

void PhysicsWorld::DestroyFixture(uint32_t slot) {
    ColliderEntry& entry = colliders_[slot];
    if (!entry.fixture) return;
    b2Fixture* fixture = entry.fixture;
    // Cleared before the call below, which comes back into Report while the fixture is being
    // destroyed; Report still needs the entry's body index, so that stays.
    entry.fixture = nullptr;
    bodies_[entry.body].body->DestroyFixture(fixture);  // reports EndContact for what it touched
}

void PhysicsWorld::Rebuild(Collider2D& collider) {
    if (!Holds(collider)) return;
    if (world_.IsLocked()) {
        Log::Errorf("physics: '{}' changed a collider during the physics step", collider.Name());
        return;
    }
    const auto slot = static_cast<uint32_t>(collider.worldSlot_);
    // Contacts ended here go to events_ without a dispatch, leaving the next step to look for the
    // ones that still hold.
    DestroyFixture(slot);
    CreateFixture(slot);
}

void PhysicsWorld::Remove(Collider2D& collider, bool deliverExits) {
    if (!Holds(collider)) return;
    if (world_.IsLocked()) {
        Log::Errorf("physics: '{}' removed a collider during the physics step", collider.Name());
        return;
    }
    const auto slot = static_cast<uint32_t>(collider.worldSlot_);
    const uint32_t bodyIndex = colliders_[slot].body;
    BodyEntry& body = bodies_[bodyIndex];
    // Copied because the body entry may be reset below, while SuppressRemovedSide still needs the
    // slot.
    const uint32_t objectSlot = body.objectSlot;

    // Walks the links themselves instead of the slots, so the head needs no special case. In 7 ->
    // 5 -> 2, removing 5 writes 2 into the link of 7, and removing 7 writes 5 into firstCollider.
    for (uint32_t* link = &body.firstCollider; *link != kNone; link = &colliders_[*link].nextInBody) {
        if (*link == slot) {
            *link = colliders_[slot].nextInBody;
            break;
        }
    }
    // Box2D's objects go before the table entries are cleared, because Report reads both entries
    // during the EndContact calls.
    if (body.firstCollider == kNone) {
        world_.DestroyBody(body.body);  // its fixtures and contacts with it, reporting EndContact
        bodyByObjectSlot_.erase(objectSlot);
        body = BodyEntry{};
        freeBodies_.push_back(bodyIndex);
    } else {
        DestroyFixture(slot);
    }
    colliders_[slot] = ColliderEntry{};
    freeColliders_.push_back(slot);
    collider.worldSlot_ = -1;

    // Has to follow the destruction that reported the ended contacts and precede Dispatch, or the
    // side that left would still be told.
    events_.SuppressRemovedSide(objectSlot);
    if (deliverExits) events_.Dispatch();
}

// ---- body types ----

void PhysicsWorld::ApplyBodyType(BodyEntry& entry, SceneObject& object) {
    Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
    // A disabled Rigidbody2D counts as none: the body turns static, and its velocity and pending
    // move are not read.
    if (rb && !rb->Enabled()) rb = nullptr;
    // Stored before the early return below, since enabling a Static Rigidbody2D changes the
    // component but not the body type.
    entry.rigidbody = rb;
    const b2BodyType type = rb ? ToB2(rb->Type()) : b2_staticBody;
    // A type change drops the body's contacts (EndContact now); the step recreates the ones that
    // still hold, so only real changes reach the game.
    if (entry.body->GetType() == type) return;
    entry.body->SetType(type);
    LookForContactsNextStep(*entry.body);
}

void PhysicsWorld::LookForContactsNextStep(b2Body& body) {
    // Box2D finds contacts for re-typed or re-filtered bodies only at the end of the following step;
    // a teleport in place makes the very next step look at its start, as it does for new fixtures.
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

void PhysicsWorld::RefreshBodyType(SceneObject& object) {
    // A deactivating object is losing its colliders anyway.
    if (!object.ActiveInHierarchy() || world_.IsLocked()) return;
    // An object without colliders has no entry; BodyFor reads its Rigidbody2D when the first
    // collider arrives.
    auto it = bodyByObjectSlot_.find(object.SlotIndex());
    if (it == bodyByObjectSlot_.end()) return;
    ApplyBodyType(bodies_[it->second], object);
}

// ---- the fixed step ----

void PhysicsWorld::SyncTransforms() {
    for (BodyEntry& entry : bodies_) {
        if (!entry.inUse) continue;
        SceneObject* object = entry.object.Get();
        if (!object) continue;

        // Tested before the transform version, whose early continue would skip a layer change on
        // an object that has not moved.
        if (object->Layer() != entry.layer) {
            entry.layer = object->Layer();
            b2Filter filter;
            filter.categoryBits = Layers::CategoryBits(entry.layer);
            filter.maskBits = Layers::MaskBits(entry.layer);
            for (b2Fixture* f = entry.body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(filter);
            LookForContactsNextStep(*entry.body);
        }

        const Transform& t = object->GetTransform();
        if (t.Version() == entry.transformVersion) continue;
        entry.transformVersion = t.Version();

        // Box2D shapes carry no scale of their own, so a new scale means new fixtures. The entry's
        // scale is updated first because CreateFixture reads it.
        if (const Vec2 scale = LossyScale2(t); !(scale == entry.scale)) {
            entry.scale = scale;
            for (uint32_t c = entry.firstCollider; c != kNone; c = colliders_[c].nextInBody) {
                DestroyFixture(c);
                CreateFixture(c);
            }
        }
        const Rigidbody2D* rb = entry.rigidbody.Get();
        // A kinematic body is teleported even with a move pending; ApplyVelocities then measures
        // the way to the target from the new place.
        const bool moveWins = rb && rb->movePending_ && entry.body->GetType() == b2_dynamicBody;
        if (!moveWins) entry.body->SetTransform(ToB2(t.Position().xy()), DegreesToRadians(t.Rotation()));
    }
}

void PhysicsWorld::ApplyVelocities(float dt) {
    for (BodyEntry& entry : bodies_) {
        if (!entry.inUse || entry.body->GetType() == b2_staticBody) continue;
        const Rigidbody2D* rb = entry.rigidbody.Get();
        if (!rb) continue;
        // From x = 1 to a target of x = 1.2 with dt = 0.02 the velocity is 0.2 / 0.02 = 10, which
        // covers the distance in exactly one step. With dt = 0 the stored velocity is used,
        // avoiding a division by zero.
        const Vec2 v = rb->movePending_ && dt > 0.f
                           ? (rb->moveTarget_ - FromB2(entry.body->GetPosition())) / dt
                           : rb->velocity_;
        // Set afresh on each step, so what a collision did to the body's velocity does not carry
        // over.
        entry.body->SetLinearVelocity(ToB2(v));
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyEntry& entry : bodies_) {
        if (!entry.inUse) continue;
        // Cleared before static bodies are skipped, so a move asked of one is dropped instead of
        // waiting for a type change.
        if (Rigidbody2D* rb = entry.rigidbody.Get()) rb->movePending_ = false;
        if (entry.body->GetType() == b2_staticBody) continue;
        SceneObject* object = entry.object.Get();
        if (!object) continue;
        Transform& t = object->GetTransform();
        const Vec2 p = FromB2(entry.body->GetPosition());
        const Vec3 current = t.Position();
        // An unmoved body causes no transform write, and z is kept because physics knows only x
        // and y.
        if (p.x != current.x || p.y != current.y) t.SetPosition({p.x, p.y, current.z});
        entry.transformVersion = t.Version();  // our own write is not a teleport
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    ApplyVelocities(dt);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    // Last, when Box2D is unlocked and the transforms are written, so handlers see final positions
    // and may add or remove colliders.
    events_.Dispatch();
}

// ---- contact reports ----

void PhysicsWorld::Report(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const BodyEntry& a = bodies_[colliders_[fa->GetUserData().pointer].body];
    const BodyEntry& b = bodies_[colliders_[fb->GetUserData().pointer].body];
    // Read from the fixtures, not the colliders: a collider's trigger flag may already have
    // changed when Rebuild ends the old contact, and an end must have the same kind as its begin.
    const ContactKind kind = fa->IsSensor() || fb->IsSensor() ? ContactKind::Trigger : ContactKind::Collision;
    const ContactSide sideA{a.objectSlot, a.object};
    const ContactSide sideB{b.objectSlot, b.object};
    if (begin)
        events_.Begin(sideA, sideB, kind);
    else
        events_.End(sideA, sideB, kind);
}

}  // namespace eng::physics
