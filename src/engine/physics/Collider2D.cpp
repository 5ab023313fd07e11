#include "engine/physics/Collider2D.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng::physics {

Collider2D::~Collider2D() {
    // Normally removed by OnDisable already; this only covers a world torn down around us.
    if (PhysicsWorld* w = Physics2D::CurrentWorld(); w && w->Holds(*this)) w->Remove(*this, false);
}

bool Collider2D::IsInWorld() const {
    PhysicsWorld* w = Physics2D::CurrentWorld();
    return w && w->Holds(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

// Read into locals and applied through the setters, so a collider already in the world is rebuilt.
void Collider2D::Serialize(Fields& f) {
    bool trigger = isTrigger_;
    Vec2 offset = offset_;
    f.Field("isTrigger", trigger);
    f.Field("offset", offset);
    SetTrigger(trigger);
    SetOffset(offset);
}

void Collider2D::OnEnable() {
    if (!CheckSize()) return;
    Physics2D::World().Add(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = Physics2D::CurrentWorld(); w && w->Holds(*this)) w->Remove(*this, true);
}

void Collider2D::ShapeChanged() {
    if (!IsActiveAndEnabled() || IsDestroying()) return;
    PhysicsWorld* w = Physics2D::CurrentWorld();
    const bool inWorld = w && w->Holds(*this);
    if (!CheckSize()) {
        if (inWorld) w->Remove(*this, true);
        return;
    }
    if (inWorld)
        w->Rebuild(*this);
    else
        Physics2D::World().Add(*this);
}

}  // namespace eng::physics
