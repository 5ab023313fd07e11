#include "engine/assets/EngineComponents.h"

#include "engine/physics/PhysicsComponents.h"

namespace eng {

void RegisterEngineComponents() {
    // One line per engine module with components.
    RegisterPhysicsComponents();
}

}  // namespace eng
