#pragma once
// A circle in the object's local space; a non-uniform scale uses the larger of |x| and |y|.
#include "engine/physics/Collider2D.h"

namespace eng::physics {

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}, bool isTrigger = false);

    // World units before the object's scale, usually 0.2..2; must be positive.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    // Template fields: those of Collider2D and "radius".
    void Serialize(Fields& fields) override;

  protected:
    bool DescribeShape(Vec2 scale, ColliderShape& out) const override;
    bool CheckSize() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eng::physics
