#pragma once
// EffectSystem: the pooled visual effects keyed by effect class, owned by the game root. The effects
// themselves (money and text effects, the reward fly effect) come with the screens and effects work;
// until then the root only owns the system, and nothing plays through it.
class EffectSystem {
  public:
    EffectSystem() = default;
    EffectSystem(const EffectSystem&) = delete;
    EffectSystem& operator=(const EffectSystem&) = delete;
};
