/*
 * Registers the debug console and the nav mesh drawing under the names that templates give as
 * "type", and exposes four of the console's methods to be found by name.
 */
#include "engine/devtools/DevtoolsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/devtools/DebugConsole.h"
#include "engine/nav/NavMeshDebugDraw.h"

namespace eng::devtools {

void RegisterDevtoolsComponents() {
    ComponentRegistry::Register<DebugConsole>("DebugConsole")
        .Method("Show", &DebugConsole::Show)
        .Method("Hide", &DebugConsole::Hide)
        .Method("Toggle", &DebugConsole::Toggle)
        .Method("Clear", &DebugConsole::Clear);
    ComponentRegistry::Register<nav::NavMeshDebugDraw>("NavMeshDebugDraw");
}

}  // namespace eng::devtools
