/*
 * Plays one clip on one mixer channel, with its play state kept by the clock and not by the mixer.
 * Play records the start time before it touches the device, so IsPlaying and Time give the same
 * answers in silence. If a worker is still making the samples, the source joins AudioStartQueue
 * and StartChannelWhenReady starts the sound later. Calls to the mixer are guarded by its channel
 * count, which is 0 while silent.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include "engine/assets/Fields.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioStartQueue.h"
#include "engine/core/Time.h"

namespace eng::audio {

// The queue is left first, so that it does not keep a source that is gone.
AudioSource::~AudioSource() {
    if (waitingForSamples_) AudioStartQueue::Remove(*this);
    if (channel_ >= 0) Audio::ReleaseChannel(channel_);
}

void AudioSource::Serialize(Fields& f) {
    f.Field("volume", volume_);
    f.Field("loop", loop_);
    f.Field("mute", mute_);
    if (f.IsReading()) volume_ = std::clamp(volume_, 0.f, 1.f);
}

// Stopping first halts the old clip and cancels a start still waiting for it.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

int AudioSource::MixerVolume() const {
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64. Muting leaves `volume_` untouched for
    // the unmute.
    return mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::ApplyVolume() const {
    if (channel_ >= 0 && channel_ < Audio::MixerChannelCount()) Mix_Volume(channel_, MixerVolume());
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    // Taken at the first Play and kept until destruction; a later Play reuses it and restarts the
    // clip.
    if (channel_ < 0) channel_ = Audio::AcquireChannel();
    playing_ = true;
    // The loop flag is copied, so changing `loop_` takes effect at the next Play.
    playingLoop_ = loop_;
    startedAt_ = Time::RealtimeSinceStartup();
    if (!Audio::EnsureOpen()) return;  // silent: nothing is synthesised
    if (clip_->WantsBackgroundSynthesis()) clip_->StartSynthesis();
    if (clip_->IsBeingSynthesised()) {
        // What this channel played before must not run on meanwhile.
        if (channel_ < Audio::MixerChannelCount()) Mix_HaltChannel(channel_);
        if (!waitingForSamples_) AudioStartQueue::Add(*this);
        waitingForSamples_ = true;
        return;
    }
    StartChannel();
}

void AudioSource::StartChannel() {
    Mix_Chunk* chunk = clip_->Chunk();
    if (!chunk || channel_ >= Audio::MixerChannelCount()) return;
    // Set before playing, because a mixer channel keeps the volume its previous user gave it.
    ApplyVolume();
    // The mixer takes a count of repeats: -1 loops without end, 0 plays once.
    Mix_PlayChannel(channel_, chunk, playingLoop_ ? -1 : 0);
}

// False means keep waiting; true means that nothing is left to wait for, whether or not a sound
// was started.
bool AudioSource::StartChannelWhenReady() {
    if (!waitingForSamples_) return true;
    if (clip_ && clip_->IsBeingSynthesised()) return false;
    waitingForSamples_ = false;
    // A one-shot whose time ran out during the wait is not started.
    if (IsPlaying()) StartChannel();
    return true;
}

void AudioSource::Stop() {
    if (waitingForSamples_) {
        waitingForSamples_ = false;
        AudioStartQueue::Remove(*this);
    }
    if (!playing_) return;
    playing_ = false;
    // The channel is silenced but not released, so the next Play can use it.
    if (channel_ >= 0 && channel_ < Audio::MixerChannelCount()) Mix_HaltChannel(channel_);
}

double AudioSource::Elapsed() const {
    return std::max(0.0, Time::RealtimeSinceStartup() - startedAt_);
}

// A one-shot of 2 seconds stops counting as playing once 2 seconds have elapsed, although
// `playing_` stays set until Stop.
bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip_ || clip_->Seconds() <= 0.0) return false;
    return playingLoop_ || Elapsed() < clip_->Seconds();
}

double AudioSource::Time() const {
    if (!IsPlaying()) return 0.0;
    const double elapsed = Elapsed();
    // Five seconds into a 2-second loop gives 1. IsPlaying has already ruled out a length of 0,
    // which fmod could not divide by.
    return playingLoop_ ? std::fmod(elapsed, clip_->Seconds()) : elapsed;
}

}  // namespace eng::audio
