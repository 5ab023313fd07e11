#pragma once
// A playable sound: mono samples made from a recipe, and their copy in the mixer's own format, made when
// the sound first plays on an open device. Shared by the bank that made it and every source playing
// it, so a clip outlives any channel still using it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/SoundRecipe.h"

struct Mix_Chunk;

namespace eng::audio {

class AudioClip {
  public:
    // Synthesises `recipe` at Audio::SampleRate().
    static std::shared_ptr<AudioClip> FromRecipe(const SoundRecipe& recipe);
    // Takes ready samples (-1..1, mono) at `sampleRate` Hz.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    double Seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    int SampleRate() const { return sampleRate_; }  // Hz
    std::span<const float> Samples() const { return samples_; }

    // The mixer's copy, made on first call while the device is open; null when silent or empty.
    Mix_Chunk* Chunk();

  private:
    friend class Audio;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    void FreeChunk();  // the device is closing

    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    std::vector<uint8_t> mixerData_;  // what `chunk_` points into
    Mix_Chunk* chunk_ = nullptr;
    bool conversionFailed_ = false;
};

}  // namespace eng::audio
