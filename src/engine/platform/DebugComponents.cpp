/*
 * Makes the debug console and the nav-mesh debug drawing known to ComponentRegistry by name; the
 * console also binds four methods by name, the drawing binds none.
 */
#include "engine/platform/DebugComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavMeshDebugDraw.h"
#include "engine/platform/DebugConsole.h"

namespace eng {

void RegisterDebugComponents() {
    ComponentRegistry::Register<DebugConsole>("DebugConsole")
        .Method("Show", &DebugConsole::Show)
        .Method("Hide", &DebugConsole::Hide)
        .Method("Toggle", &DebugConsole::Toggle)
        .Method("Clear", &DebugConsole::Clear);
    ComponentRegistry::Register<nav::NavMeshDebugDraw>("NavMeshDebugDraw");
}

}  // namespace eng
