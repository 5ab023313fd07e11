/*
 * Ties each physics component type to the name templates use for it, so changing a string here
 * breaks templates that hold the old one.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng::physics {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace eng::physics
