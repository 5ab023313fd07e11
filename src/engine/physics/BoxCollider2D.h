#pragma once
// An axis-aligned box in the object's local space (it turns and scales with the object).
#include "engine/physics/Collider2D.h"

namespace eng::physics {

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool isTrigger = false);

    // Full width and height, world units before the object's scale; both must be positive.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    // Template fields: those of Collider2D and "size" ([width, height]).
    void Serialize(Fields& fields) override;

  protected:
    bool DescribeShape(Vec2 scale, ColliderShape& out) const override;
    bool CheckSize() const override;

  private:
    Vec2 size_{1.f, 1.f};
};

}  // namespace eng::physics
