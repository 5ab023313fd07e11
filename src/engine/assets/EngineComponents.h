#pragma once
// Registers the engine's own component classes (rendering, physics, UI, ...) with ComponentRegistry.
// Assets::Initialize calls it; calling it again is harmless. Each engine module that has components adds
// one call to its own registration function in EngineComponents.cpp.
namespace eng {

void RegisterEngineComponents();

}  // namespace eng
