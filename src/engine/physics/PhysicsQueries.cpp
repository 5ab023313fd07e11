// Point and circle queries of PhysicsWorld (taps, "is anything here").
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng::physics {

using detail::ToB2;

namespace {

// Collects the first fixture that passes `accept`.
template <class Accept>
class FirstFixture final : public b2QueryCallback {
  public:
    explicit FirstFixture(Accept accept) : accept_(accept) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // Returning true makes Box2D go on to the next candidate. Which match comes first follows
        // its broad-phase tree, not distance or drawing order.
        if (!accept_(*fixture)) return true;
        found = fixture;
        return false;  // stop the query
    }
    b2Fixture* found = nullptr;

  private:
    Accept accept_;
};

}  // namespace

// Mask 0x0005 accepts layers 0 and 2; mask 0 accepts nothing.
bool PhysicsWorld::PassesMask(const b2Fixture& fixture, uint16_t layerMask) const {
    return (fixture.GetFilterData().categoryBits & layerMask) != 0;
}

SceneObject* PhysicsWorld::OverlapPoint(Vec2 point, uint16_t layerMask) {
    SyncTransforms();
    const b2Vec2 p = ToB2(point);
    FirstFixture query([&](const b2Fixture& f) { return PassesMask(f, layerMask) && f.TestPoint(p); });
    b2AABB box;
    // QueryAABB only offers fixtures whose bounding boxes overlap this small one; TestPoint in the
    // callback decides.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    world_.QueryAABB(&query, box);
    if (!query.found) return nullptr;
    // The body's user data is its index in bodies_, set by BodyFor.
    return bodies_[query.found->GetBody()->GetUserData().pointer].object.Get();
}

SceneObject* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint16_t layerMask) {
    // Written as a negation so that NaN, like zero and negative radii, falls back to the point
    // test.
    if (!(radius > 0.f)) return OverlapPoint(center, layerMask);
    SyncTransforms();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    // The circle's centre is already a world position, so its transform is the identity, while the
    // fixture's shape is placed by its body.
    b2Transform identity;
    identity.SetIdentity();
    FirstFixture query([&](const b2Fixture& f) {
        return PassesMask(f, layerMask) &&
               b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    });
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    world_.QueryAABB(&query, box);
    if (!query.found) return nullptr;
    return bodies_[query.found->GetBody()->GetUserData().pointer].object.Get();
}

}  // namespace eng::physics
