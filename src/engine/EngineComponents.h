#pragma once
// Registers the engine's own component classes (rendering, physics, UI, developer tools, ...) with
// ComponentRegistry. It sits above every engine module, so start-up calls it before Assets::Initialize
// (the executable, tools, benchmarks and test fixtures do); calling it again is harmless. Each engine
// module that has components adds one call to its own registration function in EngineComponents.cpp.
namespace eng {

void RegisterEngineComponents();

}  // namespace eng
