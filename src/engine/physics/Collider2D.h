#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is enabled and its object is
// active; all colliders of one object share that object's body (see Physics2D.h for the rules).
// Triggers report OnTriggerEnter2D/Exit2D and let things pass; solids report OnCollisionEnter2D/Exit2D
// and block dynamic bodies.
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/physics/ColliderShape.h"

namespace eng::physics {

class PhysicsWorld;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    // May change at run time. Trigger -> solid over something it overlaps: OnTriggerExit2D, then
    // OnCollisionEnter2D, both at the next step's dispatch (and the reverse for solid -> trigger).
    void SetTrigger(bool trigger);

    // Centre of the shape in the object's local space (world units before the object's scale).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // True while the collider has a shape in the physics world.
    bool IsInWorld() const;

    // Template fields: "isTrigger" (bool), "offset" ([x, y]).
    void Serialize(Fields& fields) override;

  protected:
    Collider2D() = default;
    Collider2D(Vec2 offset, bool isTrigger) : isTrigger_(isTrigger), offset_(offset) {}

    void OnEnable() override;
    void OnDisable() override;

    // The shape in body space for the object's (signed) lossy scale; false when the scale leaves
    // nothing to build (a zero scale, say), in which case the collider waits for a usable scale.
    virtual bool DescribeShape(Vec2 scale, ColliderShape& out) const = 0;
    // Authored sizes must be positive: false (after logging an error naming the object) otherwise.
    virtual bool CheckSize() const = 0;
    // Size, offset or kind changed: rebuild the shape in the world.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_{};
    int worldSlot_ = -1;    // index in the world's collider table while in the world
    uint32_t worldId_ = 0;  // the world that slot belongs to
};

}  // namespace eng::physics
