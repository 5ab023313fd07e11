/*
 * Holds a box's size and turns it into a body-space shape on request; a changed size goes through
 * ShapeChanged, which updates the physics world.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng::physics {

namespace {
// Below this a scaled half extent is no shape at all (an object scaled to zero for a pop-in, say).
constexpr float kSmallestHalfExtent = 1e-4f;  // world units
}  // namespace

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool isTrigger)
    : Collider2D(offset, isTrigger), size_(size) {}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

// Goes through a local and SetSize, so a new size read into a live collider reaches its shape.
void BoxCollider2D::Serialize(Fields& f) {
    Collider2D::Serialize(f);
    Vec2 size = size_;
    f.Field("size", size);
    SetSize(size);
}

bool BoxCollider2D::CheckSize() const {
    if (size_.x > 0.f && size_.y > 0.f) return true;
    Log::Errorf("BoxCollider2D on '{}': size must be positive, got {} x {}; no collider created", Name(),
                size_.x, size_.y);
    return false;
}

bool BoxCollider2D::DescribeShape(Vec2 scale, ColliderShape& out) const {
    // A mirrored object has a negative scale: extents take its absolute value, the centre keeps
    // its sign. Size (2, 1) at scale (-3, 2) gives half extents (3, 1).
    const Vec2 half{size_.x * 0.5f * std::fabs(scale.x), size_.y * 0.5f * std::fabs(scale.y)};
    // Written as a negated >= so that NaN is refused too.
    if (!(half.x >= kSmallestHalfExtent && half.y >= kSmallestHalfExtent)) return false;
    out.kind = ColliderShape::Kind::Box;
    out.center = {Offset().x * scale.x, Offset().y * scale.y};
    out.halfExtents = half;
    return true;
}

}  // namespace eng::physics
