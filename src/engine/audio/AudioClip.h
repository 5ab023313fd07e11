#pragma once
// A playable sound: mono samples made from a recipe, and their copy in the mixer's own format, made when
// the sound first plays on an open device. A recipe is synthesised then too, not when its bank loads:
// a boot that made every tune and effect up front spent most of its longest frame here, on sounds
// that may never play. Shared by the bank that made it and every source playing
// it, so a clip outlives any channel still using it.
//
// A clip longer than kBackgroundSynthesisSeconds is made on a worker thread (StartSynthesis, asked by
// AudioSource::Play): a tune takes tens of milliseconds, too long for one frame. Everything else stays
// on the frame thread; Samples() and Chunk() wait for a worker still running, and so does the clip's
// destruction.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/SoundRecipe.h"

struct Mix_Chunk;

namespace eng::audio {

class SynthesisJob;

class AudioClip {
  public:
    // Will synthesise `recipe` at Audio::SampleRate() on the first Samples() or Chunk().
    static std::shared_ptr<AudioClip> FromRecipe(const SoundRecipe& recipe);
    // Takes ready samples (-1..1, mono) at `sampleRate` Hz.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    double Seconds() const { return static_cast<double>(sampleCount_) / sampleRate_; }
    int SampleRate() const { return sampleRate_; }  // Hz
    // Synthesised on the first call for a clip made from a recipe (waits for a worker making them).
    std::span<const float> Samples() const;
    // The samples are in the clip (made, or taken from a finished worker).
    bool IsSynthesised() const { return !recipe_ && !job_; }

    // Longer clips are synthesised off the frame. A 3-voice tune costs about 2 ms per second of audio
    // on a desktop core, so one second or less stays well under a frame's share; effects are shorter.
    static constexpr double kBackgroundSynthesisSeconds = 1.0;
    // True for a clip not yet synthesised whose length is above kBackgroundSynthesisSeconds.
    bool WantsBackgroundSynthesis() const;
    // Starts the worker for a clip not synthesised and not already being made; otherwise nothing.
    void StartSynthesis();
    // A worker is making the samples now (Samples() would wait for it).
    bool IsBeingSynthesised() const;
    // Blocks until a worker making this clip has ended and takes its samples (shutdown, tests).
    void WaitForSynthesis() const;

    // The mixer's copy, made on first call while the device is open; null when silent or empty.
    Mix_Chunk* Chunk();

  private:
    friend class Audio;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(const SoundRecipe& recipe, int sampleRate);
    void FreeChunk();  // the device is closing

    std::string name_;
    // Filled from `recipe_` on first use; logically constant (a clip always has these samples).
    mutable std::vector<float> samples_;
    mutable std::unique_ptr<SoundRecipe> recipe_;  // not yet synthesised, nor being made
    mutable std::unique_ptr<SynthesisJob> job_;    // being made on a worker, or made and not yet taken
    int sampleRate_;
    size_t sampleCount_;
    std::vector<uint8_t> mixerData_;  // what `chunk_` points into
    Mix_Chunk* chunk_ = nullptr;
    bool conversionFailed_ = false;
};

}  // namespace eng::audio
