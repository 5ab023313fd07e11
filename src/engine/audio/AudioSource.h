#pragma once
// A component that plays one clip at a time on its own mixer channel (taken on the first Play, given
// back when the component goes away; the mixer grows its channel count when all are taken).
//
// Play state and position follow the real-time clock (Time::RealtimeSinceStartup), not the mixer, so
// they read the same with or without a sound device and under a virtual clock. Muting sets the
// channel's level to 0 and lets playback run on: unmuting resumes at the point the sound has reached.
// Deactivating the object stops it. Playing on an inactive object does nothing.
//
// A long clip not made yet is synthesised on a worker (AudioClip.h); its channel then starts on the
// first frame after the samples are ready (AudioStartQueue), from the clip's start, while IsPlaying and
// Time() count from Play as always. A one-shot whose time ran out meanwhile never reaches the mixer.
#include <memory>
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng::audio {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    // Stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    void SetVolume(float volume);  // 0..1, clamped
    float Volume() const { return volume_; }

    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    // From the start, also when already playing.
    void Play();
    void Stop();
    // True from Play until a one-shot clip's end (always, for a loop) or Stop.
    bool IsPlaying() const;
    // Seconds into the clip (wraps for a loop); 0 when not playing.
    double Time() const;

    // Waiting for its clip's samples to start its channel.
    bool WaitingForSamples() const { return waitingForSamples_; }

    // The mixer channel (-1 before the first Play).
    int Channel() const { return channel_; }
    // The level the mixer was given, 0..128 (MIX_MAX_VOLUME); 0 while muted.
    int MixerVolume() const;

    // Template fields: "volume", "loop", "mute".
    void Serialize(Fields& f) override;

  protected:
    void OnDisable() override { Stop(); }

  private:
    friend class AudioStartQueue;
    void ApplyVolume() const;
    double Elapsed() const;
    void StartChannel();
    // For the queue: starts the channel once the samples are ready; true when no longer waiting.
    bool StartChannelWhenReady();
    void ForgetPendingStart() { waitingForSamples_ = false; }

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool playingLoop_ = false;        // the loop flag of the current play
    bool waitingForSamples_ = false;  // in the start queue
    double startedAt_ = 0.0;          // Time::RealtimeSinceStartup at Play
    int channel_ = -1;
};

}  // namespace eng::audio
