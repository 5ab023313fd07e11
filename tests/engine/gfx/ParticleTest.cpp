// Particle emitters: rate and bursts over looping cycles, lifetimes, the pool limit, and drawing where the
// simulation moved them. Simulated directly with fixed steps (0.25 s: exact in binary floating point).
#include <gtest/gtest.h>
#include "GfxTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "support/Harness.h"

namespace {

class GfxParticles : public ::testing::Test {
  protected:
    // Returns an emitter that holds `s` but is not playing; the test calls Play or Emit itself. A
    // zero seed is replaced by 7, so the tests run with a fixed non-zero seed.
    eng::gfx::ParticleSystem* Make(eng::gfx::ParticleSystem::Settings s) {
        s.playOnAwake = false;
        if (s.seed == 0) s.seed = 7;
        auto* o = eng::SceneObject::Create("Emitter");
        auto* p = o->AddComponent<eng::gfx::ParticleSystem>();
        // It woke with the defaults (play on awake): start from a stopped, empty system.
        p->Stop();
        p->Clear();
        p->Config() = s;
        return p;
    }
    // Takes one step for each started quarter second: 1 s is four steps and 0 s none. Since 0.25
    // adds up without rounding, `t` meets `seconds` exactly and no extra step slips in.
    static void Run(eng::gfx::ParticleSystem& p, float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) p.Simulate(0.25f);
    }
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
};

TEST_F(GfxParticles, RateAndBurstsRepeatEveryCycle) {
    struct Case {
        const char* name;
        float rate;
        std::vector<eng::gfx::ParticleSystem::Burst> bursts;
        bool loop;
        float seconds;
        int expected;
        bool playing;
    };
    // Play itself fires a burst set for time 0, which is why 0 s already expects 5. Over 2 s that
    // burst fires at 0, 1 and 2, giving 15. The combined case adds 8 from the rate, 2 x 2 from the
    // opening bursts of two cycles, 2 x 1 from the bursts at 0.75 and 1.75, and 2 from the third
    // cycle opening at exactly 2 s: 16. The one-shot emits for its single second only, 8 + 2,
    // though it is run for three.
    const Case cases[] = {
        {"rate only", 8, {}, true, 1.f, 8, true},
        {"burst at start", 0, {{0.f, 5}}, true, 0.f, 5, true},
        {"burst at start fires again each cycle", 0, {{0.f, 5}}, true, 2.f, 15, true},
        {"mid-cycle burst", 0, {{0.5f, 3}}, true, 1.f, 3, true},
        {"rate and bursts together over two cycles",
         4,
         {{0.f, 2}, {0.75f, 1}},
         true,
         2.f,
         8 + 2 * 2 + 2 * 1 + 2,
         true},
        {"one shot stops after its duration", 8, {{0.f, 2}}, false, 3.f, 8 + 2, false},
    };
    for (const Case& c : cases) {
        eng::gfx::ParticleSystem::Settings s;
        s.rate = c.rate;
        s.bursts = c.bursts;
        s.loop = c.loop;
        s.duration = 1.f;
        // Far longer than any run here, and the pool is larger than any expected count, so nothing
        // dies or is refused and the live count equals the number emitted.
        s.lifetime = 100.f;
        s.maxParticles = 200;
        auto* p = Make(s);
        p->Play();
        Run(*p, c.seconds);
        EXPECT_EQ(p->ParticleCount(), c.expected) << c.name;
        EXPECT_EQ(p->IsPlaying(), c.playing) << c.name;
        // Removes this case's emitter so that it doesn't stay in the scene beside the next one.
        p->GetSceneObject().Destroy();
    }
}

TEST_F(GfxParticles, ParticlesDieAtTheEndOfTheirLifeAndThePoolCaps) {
    eng::gfx::ParticleSystem::Settings s;
    s.rate = 0;
    s.bursts = {{0.f, 50}};
    s.lifetime = 0.5f;
    s.maxParticles = 20;
    auto* p = Make(s);
    p->Play();
    EXPECT_EQ(p->ParticleCount(), 20) << "the pool holds maxParticles";
    // Stopping ends emission but keeps the live particles, which go on ageing. At 0.25 s all 20
    // are still there; at 0.5 s their age equals the lifetime, and that already counts as dead.
    p->Stop();
    p->Simulate(0.25f);
    EXPECT_EQ(p->ParticleCount(), 20);
    p->Simulate(0.25f);
    EXPECT_EQ(p->ParticleCount(), 0);
    // Emit works on a stopped system too, and the places of the dead particles can be used again.
    p->Emit(3);
    EXPECT_EQ(p->ParticleCount(), 3);
    p->Clear();
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(GfxParticles, TheyMoveWithSpeedAndGravityAndDrawThere) {
    auto* cam = eng::SceneObject::Create("Cam");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<eng::gfx::Camera>();
    // The size is half the view's height: 64 units over 64 pixels. World (0, 0) falls on pixel
    // (32, 32), hence the 32 added in the probes below.
    camera->SetOrthographicSize(32.f);  // 1 px per unit on 64 x 64
    camera->SetBackgroundColor(eng::Color::Black());
    gfx_test::Offscreen out(64, 64);
    ASSERT_TRUE(out.opened);
    eng::gfx::ParticleSystem::Settings s;
    s.rate = 0;
    s.angle = 0;  // to the right
    s.spread = 0;
    s.startSpeed = 20;
    s.gravity = {0, -16};
    s.lifetime = 10;
    s.startSize = s.endSize = 4;
    s.startColor = s.endColor = gfx_test::ToColor(gfx_test::kGreen);
    auto* p = Make(s);
    // Placed before Emit, because the particle starts from where the emitter stands at that
    // moment.
    p->GetTransform().SetPosition({-20, 10, 0});
    p->Emit(1);
    p->Simulate(0.5f);  // x: -20 + 20 * 0.5 = -10; y: 10 - 16 * 0.5 * 0.5 = 6 (one step: v then x)
    eng::gfx::Image frame = out.Frame();
    EXPECT_EQ(gfx_test::PixelAtScreen(frame, 32 - 10, 32 + 6), gfx_test::kGreen);
    EXPECT_EQ(gfx_test::PixelAtScreen(frame, 32 - 20, 32 + 10), gfx_test::kBlack)
        << "not at the emitter any more";
    // Centred on (22, 38), the particle covers x 20 to 24 and y 36 to 40, whole pixels on every
    // side, so the count is exact.
    EXPECT_EQ(gfx_test::CountNot(frame, gfx_test::kBlack), 16) << "one 4 x 4 particle";
}

}  // namespace
