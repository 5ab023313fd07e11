#pragma once
// The world's drawable and viewing components, in registration order. Internal to gfx.
#include "engine/gfx/ComponentList.h"

namespace eng {
class Camera;
class SpriteRenderer;
class ParticleSystem;
}  // namespace eng

namespace eng::gfx {

ComponentList<Camera>& Cameras();
ComponentList<SpriteRenderer>& SpriteRenderers();
ComponentList<ParticleSystem>& ParticleSystems();

}  // namespace eng::gfx
