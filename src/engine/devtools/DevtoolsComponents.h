#pragma once
// Registers the developer tools' components (DebugConsole, NavMeshDebugDraw). Called from
// eng::RegisterEngineComponents; calling it again is harmless.
namespace eng::devtools {

void RegisterDevtoolsComponents();

}  // namespace eng::devtools
