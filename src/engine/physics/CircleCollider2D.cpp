/*
 * Holds a circle's radius and turns it into a body-space shape on request; a changed radius goes
 * through ShapeChanged, which updates the physics world.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng::physics {

namespace {
constexpr float kSmallestRadius = 1e-4f;  // world units; see BoxCollider2D
}  // namespace

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset, bool isTrigger)
    : Collider2D(offset, isTrigger), radius_(radius) {}

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

// The setter compares with the stored radius, so reading back the same value triggers no rebuild.
void CircleCollider2D::Serialize(Fields& f) {
    Collider2D::Serialize(f);
    float radius = radius_;
    f.Field("radius", radius);
    SetRadius(radius);
}

bool CircleCollider2D::CheckSize() const {
    if (radius_ > 0.f) return true;
    Log::Errorf("CircleCollider2D on '{}': radius must be positive, got {}; no collider created", Name(),
                radius_);
    return false;
}

bool CircleCollider2D::DescribeShape(Vec2 scale, ColliderShape& out) const {
    // Radius 0.5 at scale (-3, 2) gives 1.5. The centre below still scales per axis and with sign,
    // so a mirrored object mirrors its offset.
    const float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // The negated comparison also refuses a NaN radius.
    if (!(r >= kSmallestRadius)) return false;
    out.kind = ColliderShape::Kind::Circle;
    out.center = {Offset().x * scale.x, Offset().y * scale.y};
    out.radius = r;
    return true;
}

}  // namespace eng::physics
