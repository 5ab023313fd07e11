#pragma once
// Registers the physics components for templates: "BoxCollider2D", "CircleCollider2D", "Rigidbody2D".
// Called from eng::RegisterEngineComponents; calling it again is harmless.
namespace eng::physics {

void RegisterPhysicsComponents();

}  // namespace eng::physics
