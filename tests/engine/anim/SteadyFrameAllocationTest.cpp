// Steady frames of the sound, input and animation modules allocate nothing: looping animator states with
// events, a looping clip, rigs looping with complete listeners, fingers moving, landing and lifting across
// fixed steps, and sources being muted and queried. Counted through the AddressSanitizer allocator hooks, so
// the test only runs in sanitizer builds (the dev preset); elsewhere it is skipped.
#include "AnimatorTestKit.h"
#include "support/AllocationCounter.h"

#include <SDL.h>
#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/TouchTracker.h"

namespace {

// One loop lasts 0.5 s, which is 30 frames at the 1/60 s step used below, with a "Hit" event
// halfway through. The three tracks cover a number, a colour and a switch, so each kind of value
// is written in steady frames. Their path "Dot" must match the name of the child created under
// each animated object.
constexpr const char* kController = R"({"type": "AnimatorController",
 "clips": [{"name": "pulse", "loop": true, "length": 0.5,
   "tracks": [{"path": "Dot", "property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]},
              {"path": "Dot", "property": "color", "keys": [[0, "#FFFFFF"], [0.5, "#FF0000"]]},
              {"path": "Dot", "property": "active", "keys": [[0, true], [0.4, false]]}],
   "events": [{"time": 0.25, "method": "Hit"}]}],
 "layers": [{"states": [{"name": "Pulse", "clip": "pulse", "behaviours": ["TestRecorder"]}]}]})";

// The event sits at time 0, on the seam of the loop, so it belongs to the wrap from 0.3 s back to
// the start. A loop is 18 frames, so the 60 warm-up frames already contain several wraps.
constexpr const char* kClips =
    R"({"type": "AnimationClips", "clips": [{"name": "spin", "loop": true, "length": 0.3,
   "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.3, 90]]}], "events": [{"time": 0, "method": "Hit"}]}]})";

// The arm is a child of the body and has keys, while the body moves by a bob, so both ways of
// posing a part run. At 0.4 s a loop takes 24 frames, which gives each rig about twelve
// completions in the 300 counted frames.
constexpr const char* kRig =
    R"({"type": "Rig", "parts": [{"name": "body", "offset": [0, 1]}, {"name": "arm", "parent": "body"}],
  "animations": [{"name": "idle", "length": 0.4, "poses": [{"part": "body", "bob": 0.1, "frequency": 2.5},
     {"part": "arm", "keys": [{"time": 0, "rotation": 0}, {"time": 0.4, "rotation": 30}]}]}]})";

class SteadyFrameAllocationTest : public anim_test::AnimFixture {};

TEST_F(SteadyFrameAllocationTest, PresentationModulesAllocateNothingPerFrame) {
    if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer allocator";

    assets.Add("Anim/Pulse", kController);
    assets.Add("Anim/Spin", kClips);
    assets.Add("Rig/Blob", kRig);
    assets.Mount();
    // Any device already open is closed first, so that the sources below play through the dummy
    // driver, which needs no sound hardware.
    eng::audio::Audio::Close();
    ASSERT_TRUE(eng::audio::Audio::Open({.driver = "dummy"}));

    std::vector<eng::Ref<eng::anim::Animator>> animators;
    std::vector<eng::Ref<eng::anim::LegacyAnimation>> legacy;
    std::vector<eng::Ref<eng::anim::RigAnimation>> rigs;
    std::vector<eng::rx::Subscription> listeners;
    std::vector<eng::Ref<eng::audio::AudioSource>> sources;
    long completes = 0;
    auto controller = eng::Assets::LoadNow<eng::anim::AnimatorController>("Anim/Pulse");
    auto clips = eng::Assets::LoadNow<eng::anim::AnimationClipSet>("Anim/Spin");
    auto rig = eng::Assets::LoadNow<eng::anim::Rig>("Rig/Blob");
    ASSERT_TRUE(controller && clips && rig);
    // The clip is only 4410 samples long, so each source has to loop to be still playing in the
    // last counted frame.
    auto tone = eng::audio::AudioClip::FromSamples("tone", std::vector<float>(4410, 0.1f),
                                                   eng::audio::Audio::SampleRate());
    for (int i = 0; i < 20; ++i) {
        // Objects are built dormant so that controller, clips and rig are all set before Activate
        // wakes the components. Play comes after Activate for the same reason: the source is then
        // part of a live object.
        eng::SceneObject* o = eng::SceneObject::CreateDormant("Animated");
        eng::SceneObject::CreateDormant("Dot", o)->AddComponent<anim_test::FakeImage>();
        o->AddComponent<anim_test::EventCounter>();
        auto* a = o->AddComponent<eng::anim::Animator>();
        a->SetController(controller);
        auto* l = o->AddComponent<eng::anim::LegacyAnimation>();
        l->SetClips(clips);
        l->SetDefaultClip("spin");
        auto* r = o->AddComponent<eng::anim::RigAnimation>();
        r->SetRig(rig);
        r->SetAnimation("idle", true);
        // The listener takes the name by reference and only bumps a counter, so it adds no
        // allocation of its own to the counted frames.
        listeners.push_back(r->OnComplete([&completes](const std::string&) { ++completes; }));
        auto* s = o->AddComponent<eng::audio::AudioSource>();
        s->SetClip(tone);
        s->SetLoop(true);
        o->Activate();
        s->Play();
        animators.emplace_back(a);
        legacy.emplace_back(l);
        rigs.emplace_back(r);
        sources.emplace_back(s);
    }
    eng::input::TouchTracker touches;
    using Kind = eng::input::PointerEvent::Kind;
    // Finger 1 lands before the first frame and is never lifted, so every Move queued below
    // belongs to a finger that is down.
    touches.Queue({Kind::Down, 1, {100, 100}});
    touches.BeginFrame();

    // One frame's work of each module, called directly so the count is theirs alone.
    float x = 100;
    // Sums the results of the audio and touch queries, so that the final check can tell that they
    // returned something.
    long seen = 0;
    auto frame = [&](int n) {
        for (auto& a : animators) a->Advance(1.f / 60.f);
        for (auto& l : legacy) l->Advance(1.f / 60.f);
        for (auto& r : rigs) r->Advance(1.f / 60.f);
        for (auto& s : sources) {
            // Mute flips on every frame: on for even n, off for odd n.
            s->SetMute(n % 2 == 0);
            seen += s->IsPlaying() && s->Time() >= 0.0;
        }
        x += 3;
        touches.Queue({Kind::Move, 1, {x, 100}});
        // Finger 2 lands when n is 0, 40, 80 and lifts when n is 20, 60, 100, so the set of
        // touches grows and shrinks while finger 1 keeps moving.
        if (n % 40 == 0) touches.Queue({Kind::Down, 2, {x, 300}});
        if (n % 40 == 20) touches.Queue({Kind::Up, 2, {x, 300}});
        touches.QueueWheel({0, 1});
        touches.BeginFrame();
        // Frames where n is a multiple of 3 end no fixed step, so frames with and without one are
        // mixed, as when rendering runs faster than the fixed clock.
        if (n % 3) touches.EndFixedStep();
        seen += static_cast<long>(touches.FrameTouches().size() + touches.FixedTouches().size());
    };
    // Sixty frames are one second, longer than any of the three loops (0.5, 0.3 and 0.4 s). Each
    // loop therefore wraps at least once before counting starts, and containers that grow on first
    // use have done so.
    for (int i = 0; i < 60; ++i) frame(i);  // settle buffers

    // Only frame calls may stand between Start and Stop. Checks and messages can allocate, so they
    // wait until the count has been taken.
    testing_support::AllocationCounter::Start();
    for (int i = 0; i < 300; ++i) frame(i);
    const long allocations = testing_support::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
    // These three checks keep the zero honest: had the rigs, queries or animator behaviours done
    // nothing, there would be nothing to allocate. Their totals include the warm-up frames.
    EXPECT_GT(completes, 0);
    EXPECT_GT(seen, 0);
    EXPECT_GT(anim_test::RecorderBehaviour::Journal().size(), 0u);
    eng::audio::Audio::Close();
}

}  // namespace
