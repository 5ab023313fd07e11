// Audio sources on the dummy SDL audio driver: muted music keeps its position, one-shots end and replay
// from the start, the channel pool grows, and a machine without sound runs silent with one warning.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <vector>
#include "AudioSourceFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace {

using eng::Ref;
using eng::SceneObject;
using eng::audio::Audio;
using eng::audio::AudioClip;
using eng::audio::AudioSource;

// Plays generated clips through AudioSource and checks both the source's own state and the SDL
// mixer channel behind it. Tone makes a clip of constant samples at the device's rate, so its
// length is exactly what a test asks for. Run then moves time in quarter-second frames, which add
// up without rounding, so positions can be compared for equality. Channels are shared by all
// sources through Audio, and the last test repeats the play-state checks with no device open.
std::shared_ptr<AudioClip> Tone(const char* name, double seconds) {
    const int rate = Audio::SampleRate();
    std::vector<float> samples(static_cast<size_t>(seconds * rate), 0.25f);
    return AudioClip::FromSamples(name, std::move(samples), rate);
}

class AudioSourceTest : public audio_test::AudioSourceFixture {};

TEST_F(AudioSourceTest, MutedMusicKeepsPlayingAndResumesWhereItGot) {
    AudioSource* music = NewSource("music", Tone("tune", 4.0));
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->Play();
    const int channel = music->Channel();
    Ref<AudioSource> ref(music);
    Run(1.5);
    EXPECT_DOUBLE_EQ(ref->Time(), 1.5);

    ref->SetMute(true);
    // A volume of -1 asks the mixer for the channel's current volume without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Run(2.0);
    EXPECT_TRUE(ref->IsPlaying());
    EXPECT_EQ(Mix_Playing(channel), 1);
    // 1.5 s before muting plus 2.0 s muted: the position runs on while nothing is heard.
    EXPECT_DOUBLE_EQ(ref->Time(), 3.5);

    ref->SetMute(false);
    // Unmuting brings back the 0.5 set before Play, not full volume.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    Run(1.0);
    EXPECT_DOUBLE_EQ(ref->Time(), 0.5);  // 4.5 s into a 4 s loop
    EXPECT_TRUE(ref->IsPlaying());
}

TEST_F(AudioSourceTest, MutedBeforePlayStaysSilentUntilUnmuted) {
    AudioSource* music = NewSource("music", Tone("tune", 2.0));
    music->SetMute(true);
    music->SetLoop(true);
    music->Play();
    // There was no playing channel when the mute was set, so Play itself has to apply it.
    EXPECT_EQ(Mix_Volume(music->Channel(), -1), 0);
    EXPECT_TRUE(music->IsPlaying());
    music->SetMute(false);
    EXPECT_EQ(Mix_Volume(music->Channel(), -1), MIX_MAX_VOLUME);
}

TEST_F(AudioSourceTest, OneShotEndsAndPlayRestartsFromTheStart) {
    AudioSource* shot = NewSource("shot", Tone("coin", 1.0));
    Ref<AudioSource> ref(shot);
    shot->Play();
    Run(0.5);
    EXPECT_TRUE(ref->IsPlaying());
    EXPECT_DOUBLE_EQ(ref->Time(), 0.5);
    ref->Play();
    EXPECT_DOUBLE_EQ(ref->Time(), 0.0);
    // Only a real restart passes here: counted from the first Play, 0.5 + 0.75 = 1.25 s would be
    // past the end of the 1 s clip.
    Run(0.75);
    EXPECT_TRUE(ref->IsPlaying());
    // 0.75 + 0.25 reaches the clip's length exactly, which already counts as ended and puts the
    // position back to 0.
    Run(0.25);
    EXPECT_FALSE(ref->IsPlaying());
    EXPECT_DOUBLE_EQ(ref->Time(), 0.0);

    ref->Play();
    ref->GetSceneObject().SetActive(false);
    EXPECT_FALSE(ref->IsPlaying());
    ref->Play();  // an inactive source plays nothing
    EXPECT_FALSE(ref->IsPlaying());
}

TEST_F(AudioSourceTest, ChannelsGrowWhileAllAreBusyAndAreReusedAfterwards) {
    auto clip = Tone("pop", 2.0);
    // Counts are taken relative to this, so channels already in use don't matter.
    const int before = Audio::ChannelsInUse();
    std::vector<Ref<AudioSource>> sources;
    for (int i = 0; i < 20; ++i) {
        AudioSource* s = NewSource("sound entity", clip);
        s->Play();
        sources.emplace_back(s);
    }
    EXPECT_EQ(Audio::ChannelsInUse(), before + 20);
    EXPECT_GE(Audio::MixerChannelCount(), before + 20);
    std::vector<int> channels;
    for (auto& s : sources) {
        EXPECT_EQ(Mix_Playing(s->Channel()), 1);
        channels.push_back(s->Channel());
    }
    // Sorting puts equal numbers side by side, which adjacent_find needs to see a duplicate.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end())
        << "two sources share a channel";

    // Read before Destroy, while the source can still be asked.
    const int freed = sources[3]->Channel();
    sources[3]->GetSceneObject().Destroy();
    h.RunFrames(1);
    EXPECT_EQ(Audio::ChannelsInUse(), before + 19);
    AudioSource* late = NewSource("sound entity", clip);
    late->Play();
    // A freed channel is taken again before the pool grows.
    EXPECT_EQ(late->Channel(), freed);
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingRunsSilentAfterOneWarning) {
    Audio::Close();
    // Cleared so that the single warning counted below can only come from the failed Open and what
    // follows it.
    h.Log().Clear();
    EXPECT_FALSE(Audio::Open({.driver = "no-such-driver"}));
    EXPECT_TRUE(Audio::IsSilent());
    auto clip = Tone("coin", 1.0);
    AudioSource* a = NewSource("a", clip);
    AudioSource* b = NewSource("b", clip);
    a->SetLoop(true);
    a->Play();
    b->Play();
    a->SetMute(true);
    EXPECT_EQ(Audio::MixerChannelCount(), 0);
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Warning, "without sound"));
    // Game rules see the same play state as with a device.
    Run(1.0);
    // After 1.0 s the looping source goes on and the one-shot of the same 1 s clip is over.
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

}  // namespace
