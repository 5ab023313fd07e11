#pragma once
// eng::gfx::ParticleSystem: a pooled emitter of short-lived sprites (coins, sparkles, steam). Simulated in
// Update with scaled time; drawn in world space as one batch. The pool is sized by maxParticles when the
// component wakes, so a running system does not allocate. Template fields (all optional):
//     {"type": "ParticleSystem", "sprite": "Art/Effects#Spark", "duration": 1, "loop": true,
//      "playOnAwake": true, "rate": 10, "bursts": [{"time": 0, "count": 20}], "lifetime": 1,
//      "lifetimeRandom": 0.2, "startSpeed": 3, "speedRandom": 0.3, "angle": 90, "spread": 60,
//      "startSize": 0.3, "endSize": 0.1, "startColor": "#FFFFFF", "endColor": "#FFFFFF00",
//      "gravity": [0, -9.8], "worldSpace": true, "maxParticles": 100, "sortingLayer": "Default",
//      "orderInLayer": 0, "seed": 0}
// Template methods: Play, Stop, Clear, Emit(int).
#include <cstdint>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/gfx/SpriteAtlas.h"

namespace eng::gfx {

class Renderer;

class ParticleSystem : public Component {
  public:
    struct Burst {
        float time = 0.f;  // seconds into the cycle
        int count = 10;
        void Serialize(Fields& fields);
    };

    struct Settings {
        gfx::SpriteRef sprite;  // none: a solid square
        float duration = 1.f;   // seconds per cycle
        bool loop = true;
        bool playOnAwake = true;
        float rate = 10.f;  // particles per second
        std::vector<Burst> bursts;
        float lifetime = 1.f;        // seconds
        float lifetimeRandom = 0.f;  // 0..1: each lifetime is shortened by up to this fraction
        float startSpeed = 2.f;      // world units per second
        float speedRandom = 0.f;     // 0..1: speed varies by up to this fraction either way
        float angle = 90.f;          // emission direction, degrees (90 = up), relative to the object
        float spread = 30.f;         // full cone, degrees
        float startSize = 0.3f;      // world units
        float endSize = 0.3f;        // world units
        Color startColor = Color::White();
        Color endColor = Color::White();
        Vec2 gravity{0.f, 0.f};  // world units per second squared
        bool worldSpace = true;  // emitted particles stay behind when the object moves
        int maxParticles = 100;  // pool size, 1..16383
        std::string sortingLayer = "Default";
        int orderInLayer = 0;
        uint64_t seed = 0;  // 0: seeded from eng::Random::Global()
    };

    Settings& Config() { return settings_; }
    const Settings& Config() const { return settings_; }

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits up to `count` particles now (as many as the pool has room for).
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Advances by `dt` seconds (Update calls it with the scaled frame time).
    void Simulate(float dt);

    void Serialize(Fields& fields) override;
    // Called by the renderer while gathering the frame.
    void Submit(gfx::Renderer& renderer);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Particle {
        Vec2 position;  // world units (local to the object when !worldSpace)
        Vec2 velocity;  // world units per second
        float age = 0.f;
        float lifetime = 1.f;
    };

    void EnsurePool();
    void FireBursts(float from, float to);

    Settings settings_;
    std::vector<Particle> particles_;
    std::vector<gfx::Vertex> vertices_;
    std::vector<uint16_t> indices_;
    Random random_{1};
    bool seeded_ = false;
    bool playing_ = false;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
    int sortingLayerIndex_ = 0;
};

}  // namespace eng::gfx
