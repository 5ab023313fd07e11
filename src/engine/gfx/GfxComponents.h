#pragma once
// Registers the rendering components (SpriteRenderer, Camera, ParticleSystem) and settings assets
// (SpriteAtlas). Called from eng::RegisterEngineComponents; calling it again is harmless.
namespace eng::gfx {

void RegisterGfxComponents();

}  // namespace eng::gfx
