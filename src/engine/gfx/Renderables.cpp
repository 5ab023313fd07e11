/*
 * Keeps one list per component type as a function-local static, built on first use, so that
 * registering does not depend on static initialisation order.
 */
#include "engine/gfx/Renderables.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"

namespace eng::gfx {

ComponentList<Camera>& Cameras() {
    static ComponentList<Camera> list;
    return list;
}

ComponentList<SpriteRenderer>& SpriteRenderers() {
    static ComponentList<SpriteRenderer> list;
    return list;
}

ComponentList<ParticleSystem>& ParticleSystems() {
    static ComponentList<ParticleSystem> list;
    return list;
}

}  // namespace eng::gfx
