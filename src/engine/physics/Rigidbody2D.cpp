/*
 * Holds the wishes and leaves the movement to PhysicsWorld: velocity and move target are fields
 * read at the next step, while a change of type or enabled state calls RefreshBodyType at once if
 * a world exists.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng::physics {

void Rigidbody2D::SetBodyType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (PhysicsWorld* w = Physics2D::CurrentWorld()) w->RefreshBodyType(GetSceneObject());
}

namespace {
constexpr EnumName<BodyType> kBodyTypeNames[] = {
    {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
}  // namespace

void Rigidbody2D::Serialize(Fields& f) {
    BodyType type = type_;
    f.Field("bodyType", type, kBodyTypeNames);
    f.Field("velocity", velocity_);
    // Going through SetBodyType lets a newly read type reach an existing body; an unchanged one
    // does nothing.
    SetBodyType(type);
}

void Rigidbody2D::MovePosition(Vec2 target) {
    moveTarget_ = target;
    movePending_ = true;
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = Physics2D::CurrentWorld()) w->RefreshBodyType(GetSceneObject());
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = Physics2D::CurrentWorld()) w->RefreshBodyType(GetSceneObject());
}

}  // namespace eng::physics
