// Long clips are synthesised on a worker and their channel starts on the first frame after the samples
// are ready, while the source's play state and position run from Play as for any clip. A source that
// stops, changes clip or goes away first never reaches the mixer; short clips still play at once.
// Readiness is awaited through AudioClip::WaitForSynthesis, never by sleeping, so every check holds
// whatever the worker's speed.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <functional>
#include <memory>
#include "AudioSourceFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStartQueue.h"
#include "engine/audio/Synth.h"
#include "engine/core/SceneObject.h"

namespace {

using eng::Ref;
using eng::SceneObject;
using eng::audio::Audio;
using eng::audio::AudioClip;
using eng::audio::AudioSource;
using eng::audio::AudioStartQueue;
using eng::audio::SoundRecipe;

// A chord held for `seconds`: with three tones, a few seconds already take the worker a while.
SoundRecipe Tune(const char* name, float seconds) {
    SoundRecipe recipe;
    recipe.name = name;
    eng::audio::Voice voice;
    voice.volume = 0.3f;
    eng::audio::Note note;
    note.frequencies = {262.f, 330.f, 392.f};
    note.duration = seconds;
    voice.notes.push_back(note);
    recipe.voices.push_back(voice);
    return recipe;
}

class AudioStartQueueTest : public audio_test::AudioSourceFixture {};

TEST_F(AudioStartQueueTest, ALongClipStartsItsChannelOnceReadyOnTheSourcesClock) {
    const SoundRecipe recipe = Tune("tune", 4.f);
    auto clip = AudioClip::FromRecipe(recipe);
    ASSERT_TRUE(clip->WantsBackgroundSynthesis());
    Ref<AudioSource> music(NewSource("music", clip));
    music->SetLoop(true);
    music->Play();
    const int channel = music->Channel();
    EXPECT_TRUE(music->WaitingForSamples());
    EXPECT_EQ(Mix_Playing(channel), 0) << "the channel waits for the worker";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_DOUBLE_EQ(music->Time(), 0.0);

    // However long the worker takes, the game sees the same source.
    Run(1.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_DOUBLE_EQ(music->Time(), 1.5);

    clip->WaitForSynthesis();
    h.RunFrame(0.25);
    EXPECT_FALSE(music->WaitingForSamples());
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(AudioStartQueue::Waiting(), 0);
    EXPECT_DOUBLE_EQ(music->Time(), 1.75);
    Run(3.0);
    EXPECT_DOUBLE_EQ(music->Time(), 0.75);  // 4.75 s into a 4 s loop

    // The worker made what the frame thread would have made.
    const std::vector<float> expected = eng::audio::Synthesize(recipe, clip->SampleRate());
    const auto samples = clip->Samples();
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), expected.begin(), expected.end()));

    // Made once: playing it again starts in the same frame.
    music->Stop();
    music->Play();
    EXPECT_FALSE(music->WaitingForSamples());
    EXPECT_EQ(Mix_Playing(channel), 1);
}

// Two sources asking for the same clip share one worker; Samples() asked meanwhile waits for it.
TEST_F(AudioStartQueueTest, SourcesSharingAClipShareItsWorkerAndSamplesWaitForIt) {
    const SoundRecipe recipe = Tune("shared", 3.f);
    auto clip = AudioClip::FromRecipe(recipe);
    Ref<AudioSource> a(NewSource("a", clip));
    Ref<AudioSource> b(NewSource("b", clip));
    a->Play();
    b->Play();
    b->Play();  // again while waiting: still one entry
    EXPECT_EQ(AudioStartQueue::Waiting(), 2);

    const auto samples = clip->Samples();
    EXPECT_EQ(samples.size(), eng::audio::SampleCount(recipe, clip->SampleRate()));
    EXPECT_TRUE(clip->IsSynthesised());
    h.RunFrame(0.25);
    EXPECT_EQ(Mix_Playing(a->Channel()), 1);
    EXPECT_EQ(Mix_Playing(b->Channel()), 1);
    EXPECT_EQ(AudioStartQueue::Waiting(), 0);
}

TEST_F(AudioStartQueueTest, WhatEndsBeforeTheSamplesAreReadyNeverStartsAChannel) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> before;  // done while the worker may still run
    };
    const Case cases[] = {
        {"stopped", [](AudioSource& s) { s.Stop(); }},
        {"given another clip", [](AudioSource& s) { s.SetClip(nullptr); }},
        {"deactivated", [](AudioSource& s) { s.GetSceneObject().SetActive(false); }},
        {"destroyed", [](AudioSource& s) { s.GetSceneObject().Destroy(); }},
        {"closed device", [](AudioSource&) { Audio::Close(); }},
        // A one-shot whose time runs out in the first frame, so even a finished worker finds it over.
        {"one-shot over", [this](AudioSource&) { h.RunFrame(5.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Audio::IsOpen()) {
            ASSERT_TRUE(Audio::Open({.driver = "dummy"}));
        }
        auto clip = AudioClip::FromRecipe(Tune(c.name, 3.f));
        Ref<AudioSource> source(NewSource("source", clip));
        source->Play();
        const int channel = source->Channel();
        ASSERT_TRUE(source->WaitingForSamples());
        c.before(*source);
        if (!Audio::IsOpen()) {
            ASSERT_TRUE(Audio::Open({.driver = "dummy"}));
        }
        clip->WaitForSynthesis();
        h.RunFrames(2);
        EXPECT_EQ(AudioStartQueue::Waiting(), 0);
        EXPECT_EQ(Mix_Playing(channel), 0);
        if (AudioSource* alive = source.Get()) {
            EXPECT_FALSE(alive->WaitingForSamples());
        }
        if (source) source->GetSceneObject().Destroy();
        h.RunFrames(1);
    }
}

// The clip's last owner lets go while its worker runs: the destruction waits for the worker.
TEST_F(AudioStartQueueTest, AClipDestroyedWhileItsWorkerRunsIsSafe) {
    std::weak_ptr<AudioClip> watch;
    {
        auto clip = AudioClip::FromRecipe(Tune("dropped", 20.f));
        watch = clip;
        Ref<AudioSource> source(NewSource("source", clip));
        source->Play();
        source->SetClip(nullptr);
    }
    EXPECT_TRUE(watch.expired());
    h.RunFrames(2);
    EXPECT_EQ(AudioStartQueue::Waiting(), 0);
}

TEST_F(AudioStartQueueTest, AShortClipPlaysInTheFrameItIsAsked) {
    auto clip = AudioClip::FromRecipe(Tune("coin", 0.3f));
    ASSERT_FALSE(clip->WantsBackgroundSynthesis());
    AudioSource* shot = NewSource("shot", clip);
    shot->Play();
    EXPECT_FALSE(shot->WaitingForSamples());
    EXPECT_TRUE(clip->IsSynthesised());
    EXPECT_EQ(Mix_Playing(shot->Channel()), 1);
}

TEST_F(AudioStartQueueTest, ASilentMachineSynthesisesNothing) {
    Audio::Close();
    EXPECT_FALSE(Audio::Open({.driver = "no-such-driver"}));
    auto clip = AudioClip::FromRecipe(Tune("tune", 4.f));
    Ref<AudioSource> music(NewSource("music", clip));
    music->Play();
    EXPECT_FALSE(music->WaitingForSamples());
    EXPECT_FALSE(clip->IsSynthesised());
    EXPECT_FALSE(clip->IsBeingSynthesised());
    Run(1.0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_DOUBLE_EQ(music->Time(), 1.0);
}

}  // namespace
