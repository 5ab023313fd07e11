/*
 * Makes three component types creatable from templates by name, binds the particle system's
 * methods that templates can call, then hands over to RegisterGfxSettings for the settings assets.
 */
#include "engine/gfx/GfxComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/SpriteRenderer.h"

namespace eng::gfx {

void RegisterGfxComponents() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
    RegisterGfxSettings();
}

}  // namespace eng::gfx
