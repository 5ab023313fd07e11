#pragma once
// The world's drawable and viewing components, in registration order. Internal to gfx.
#include "engine/gfx/ComponentList.h"

namespace eng::gfx {

class Camera;
class SpriteRenderer;
class ParticleSystem;

ComponentList<Camera>& Cameras();
ComponentList<SpriteRenderer>& SpriteRenderers();
ComponentList<ParticleSystem>& ParticleSystems();

}  // namespace eng::gfx
