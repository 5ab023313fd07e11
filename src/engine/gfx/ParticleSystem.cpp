/*
 * Simulates and draws short-lived particles from a pool sized by the settings. Update ages and
 * moves the live particles, then emits new ones from the rate and from the bursts that the cycle
 * time has passed. Emission goes through Emit, which stops at the pool limit. While enabled, the
 * component sits in the list the renderer walks, and Submit turns its live particles into one
 * batch of quads. Positions are kept in world space or in the object's space, a choice Emit and
 * Submit both have to follow.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Renderables.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SortingLayerName.h"

namespace eng::gfx {

namespace {
// 16383 * 4 = 65532 vertices, so the highest index is 65531, within the 65535 that uint16_t holds.
constexpr int kMaxPool = 16383;  // four vertices each must fit 16-bit indices
}

void ParticleSystem::Burst::Serialize(Fields& f) {
    f.Field("time", time);
    f.Field("count", count);
}

// Clamps the setting in place and grows the buffers to it; capacity is not given back, so repeated
// calls cost little. Lowering maxParticles drops the particles past the new limit. Seeding happens
// once, so a later change of the seed has no effect.
void ParticleSystem::EnsurePool() {
    settings_.maxParticles = std::clamp(settings_.maxParticles, 1, kMaxPool);
    const size_t n = static_cast<size_t>(settings_.maxParticles);
    if (particles_.capacity() < n) particles_.reserve(n);
    if (vertices_.capacity() < n * 4) vertices_.reserve(n * 4);
    if (indices_.capacity() < n * 6) indices_.reserve(n * 6);
    if (particles_.size() > n) particles_.resize(n);
    if (!seeded_) {
        random_.Seed(settings_.seed != 0 ? settings_.seed : Random::Global().NextUInt64());
        seeded_ = true;
    }
}

void ParticleSystem::Awake() {
    EnsurePool();
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    sortingLayerIndex_ = gfx::SortingLayerIndexOrDefault(settings_.sortingLayer, Name());
    gfx::ParticleSystems().Add(this);
}

void ParticleSystem::OnDisable() {
    gfx::ParticleSystems().Remove(this);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    EnsurePool();
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    // Burst ranges exclude their start and include their end, so starting at -1 is what lets a
    // burst at time 0 fire.
    FireBursts(-1.f, 0.f);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// World-space particles take the object's position and rotation at birth; local ones start at the
// origin and get the transform in Submit. With angle 90 and spread 60, directions fall between 60
// and 120 degrees.
void ParticleSystem::Emit(int count) {
    EnsurePool();
    const Settings& s = settings_;
    const Transform& t = GetTransform();
    const float baseAngle = s.angle + (s.worldSpace ? t.Rotation() : 0.f);
    const Vec2 origin = s.worldSpace ? t.Position().xy() : Vec2{};
    const size_t limit = static_cast<size_t>(s.maxParticles);  // the pool may be larger after a shrink
    for (int i = 0; i < count && particles_.size() < limit; ++i) {
        const float degrees = baseAngle + random_.Range(-s.spread * 0.5f, s.spread * 0.5f);
        const float radians = degrees * std::numbers::pi_v<float> / 180.f;
        const float speed = s.startSpeed * (1.f + random_.Range(-s.speedRandom, s.speedRandom));
        Particle p;
        p.position = origin;
        p.velocity = Vec2{std::cos(radians), std::sin(radians)} * speed;
        // The floor of 0.01 s keeps the division by lifetime in Submit away from zero.
        p.lifetime =
            std::max(0.01f, s.lifetime * (1.f - random_.Range(0.f, std::clamp(s.lifetimeRandom, 0.f, 1.f))));
        particles_.push_back(p);
    }
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& b : settings_.bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move the live ones first, so that particles born this step start at age 0.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is quick but changes the order; i stays put
            // because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    const float duration = std::max(0.01f, settings_.duration);
    float from = cycleTime_;
    float to = cycleTime_ + dt;
    // The fraction carries over: at rate 10 and dt 0.016 the debt reaches 1.12 on the seventh
    // step, emits one particle and keeps 0.12.
    emitDebt_ += settings_.rate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    if (due > 0) Emit(due);
    // One step can pass the end of the cycle, even several times. With duration 1, cycleTime_ 0.9
    // and dt 0.2, bursts after 0.9 up to 1 fire, then those at 0, then those up to 0.1.
    while (to >= duration) {
        FireBursts(from, duration);
        if (!settings_.loop) {
            playing_ = false;
            cycleTime_ = 0.f;
            return;
        }
        to -= duration;
        from = -1.f;  // a new cycle: bursts at time 0 fire again
        FireBursts(from, 0.f);
        from = 0.f;
    }
    FireBursts(from, to);
    cycleTime_ = to;
}

void ParticleSystem::Submit(gfx::Renderer& renderer) {
    if (particles_.empty()) return;
    const Settings& s = settings_;
    const Affine2 toWorld = s.worldSpace ? Affine2{} : GetTransform().LocalToWorld();
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const float half = (s.startSize + (s.endSize - s.startSize) * life) * 0.5f;
        const Color color = Color::Lerp(s.startColor, s.endColor, life);
        // The transform moves the centre alone; the half size is added afterwards, so the object's
        // scale and rotation leave the quads' size and orientation unchanged.
        const Vec2 centre = toWorld.Apply(p.position);
        const uint16_t first = static_cast<uint16_t>(vertices_.size());
        vertices_.push_back({centre + Vec2{-half, -half}, {0, 0}, color});
        vertices_.push_back({centre + Vec2{half, -half}, {1, 0}, color});
        vertices_.push_back({centre + Vec2{half, half}, {1, 1}, color});
        vertices_.push_back({centre + Vec2{-half, half}, {0, 1}, color});
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<uint16_t>(first + k));
    }
    const gfx::SpritePtr& sprite = s.sprite.Get();
    const gfx::SortKey key{sortingLayerIndex_, s.orderInLayer, GetTransform().Position().y};
    renderer.SubmitTriangles(sprite.get(), vertices_, indices_, key, gfx::Space::World);
}

void ParticleSystem::Serialize(Fields& f) {
    Settings& s = settings_;
    f.Field("sprite", s.sprite);
    f.Field("duration", s.duration);
    f.Field("loop", s.loop);
    f.Field("playOnAwake", s.playOnAwake);
    f.Field("rate", s.rate);
    f.Field("bursts", s.bursts);
    f.Field("lifetime", s.lifetime);
    f.Field("lifetimeRandom", s.lifetimeRandom);
    f.Field("startSpeed", s.startSpeed);
    f.Field("speedRandom", s.speedRandom);
    f.Field("angle", s.angle);
    f.Field("spread", s.spread);
    f.Field("startSize", s.startSize);
    f.Field("endSize", s.endSize);
    f.Field("startColor", s.startColor);
    f.Field("endColor", s.endColor);
    f.Field("gravity", s.gravity);
    f.Field("worldSpace", s.worldSpace);
    f.Field("maxParticles", s.maxParticles);
    f.Field("sortingLayer", s.sortingLayer);
    f.Field("orderInLayer", s.orderInLayer);
    f.Field("seed", s.seed);
}

}  // namespace eng::gfx
