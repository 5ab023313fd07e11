#pragma once
// Makes the object's body move. Without one, an object's colliders sit on a static body that follows
// the transform by teleports. Bodies have no gravity, never turn on their own and never sleep (a
// sleeping body would miss an area appearing under it). A Rigidbody2D on an object without colliders
// does nothing.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace eng::physics {

class PhysicsWorld;

enum class BodyType {
    Dynamic,    // moved by its velocity, blocked by solids; the only kind that makes contacts
    Kinematic,  // moved by its velocity, passes through everything, blocks dynamic bodies
    Static,     // moved only through its transform
};

class Rigidbody2D final : public Component {
  public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) : type_(type) {}

    BodyType Type() const { return type_; }
    void SetBodyType(BodyType type);

    // World units per second. Kept until changed and applied at every fixed step, so a mover pushing
    // into a solid keeps sliding along it. Ignored by static bodies.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }

    // Moves toward a world point (world units) during the next fixed step by the velocity that would
    // reach it, sliding along solids on the way; Velocity() takes over again after that step. A
    // pending move wins over a transform change made in the same step.
    void MovePosition(Vec2 target);
    bool MovePending() const { return movePending_; }

    // Template fields: "bodyType" ("Dynamic", "Kinematic" or "Static"), "velocity" ([x, y]).
    void Serialize(Fields& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    Vec2 moveTarget_{};
    bool movePending_ = false;
};

}  // namespace eng::physics
