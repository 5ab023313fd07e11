#pragma once
// Registers the game's component classes with the engine's component registry, and the framework's
// components and settings assets the game loads. Called once at start, before the first template or
// scene loads; calling it again is harmless.
void RegisterGameComponents();
