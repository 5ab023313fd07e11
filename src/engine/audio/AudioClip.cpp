/*
 * Holds a sound's samples and makes its mixer copy on demand. A clip made from a recipe moves
 * through states told by its members: `recipe_` set means not started, `job_` set means with a
 * worker, and neither means that `samples_` is ready. Samples passes through whichever steps
 * remain, and Chunk builds on it to convert the result to the device's format. The length is known
 * from the start, so timing works without synthesis.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthesisJob.h"
#include "engine/core/Log.h"

namespace eng::audio {

// The rate is fixed now, so a clip made before the device opens keeps the default rate and Chunk
// converts it if needed.
std::shared_ptr<AudioClip> AudioClip::FromRecipe(const SoundRecipe& recipe) {
    return std::shared_ptr<AudioClip>(new AudioClip(recipe, Audio::SampleRate()));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      sampleCount_(samples_.size()) {
    Audio::Track(this);
}

// The length is computed from the checked `sampleRate_`, which is declared before `sampleCount_`
// and so is initialised first.
AudioClip::AudioClip(const SoundRecipe& recipe, int sampleRate)
    : name_(recipe.name),
      recipe_(std::make_unique<SoundRecipe>(recipe)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      sampleCount_(SampleCount(recipe, sampleRate_)) {
    Audio::Track(this);
}

// A worker's result is taken first; a recipe still present after that was never started and is
// synthesised here, on the calling thread.
std::span<const float> AudioClip::Samples() const {
    WaitForSynthesis();
    if (recipe_) {
        samples_ = Synthesize(*recipe_, sampleRate_);
        recipe_.reset();
    }
    return samples_;
}

bool AudioClip::WantsBackgroundSynthesis() const {
    return recipe_ && Seconds() > kBackgroundSynthesisSeconds;
}

// The recipe moves into the job and is then dropped, so a second call finds none and does nothing.
void AudioClip::StartSynthesis() {
    if (!recipe_) return;
    job_ = std::make_unique<SynthesisJob>(std::move(*recipe_), sampleRate_);
    recipe_.reset();
}

// False also for a worker that has finished but whose samples are not yet taken; the next Samples
// call collects them without a long wait.
bool AudioClip::IsBeingSynthesised() const {
    return job_ && !job_->Finished();
}

void AudioClip::WaitForSynthesis() const {
    if (!job_) return;
    samples_ = job_->Join();
    job_.reset();
}

// The worker is joined and the chunk freed before the buffer that the chunk points into is
// destroyed.
AudioClip::~AudioClip() {
    WaitForSynthesis();
    FreeChunk();
    Audio::Untrack(this);
}

void AudioClip::FreeChunk() {
    // Mix_FreeChunk stops any channel still playing it; the samples themselves are ours.
    if (chunk_ && Audio::IsOpen())
        Mix_FreeChunk(chunk_);
    else if (chunk_)
        SDL_free(chunk_);
    chunk_ = nullptr;
    mixerData_.clear();
    mixerData_.shrink_to_fit();
}

Mix_Chunk* AudioClip::Chunk() {
    // Returns the existing chunk if there is one, otherwise null for an empty clip, a closed
    // device or an earlier failed conversion.
    if (chunk_ || conversionFailed_ || sampleCount_ == 0 || !Audio::IsOpen()) return chunk_;
    const std::span<const float> samples = Samples();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sampleRate_, format, static_cast<Uint8>(channels), rate) <
        0) {
        // Remembered so that later plays do not try again and log the same warning.
        conversionFailed_ = true;
        Log::Warningf("audio: clip '{}' cannot be converted for the device ({})", name_, SDL_GetError());
        return nullptr;
    }
    const size_t bytes = samples.size() * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must have room for the largest stage. For example, 1000
    // mono floats take 4000 bytes, but 8000 as 16-bit stereo at twice the rate.
    mixerData_.assign(bytes * static_cast<size_t>(cvt.len_mult), 0);
    std::memcpy(mixerData_.data(), samples.data(), bytes);
    cvt.buf = mixerData_.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        conversionFailed_ = true;
        Log::Warningf("audio: clip '{}' cannot be converted for the device ({})", name_, SDL_GetError());
        mixerData_.clear();
        return nullptr;
    }
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    // The chunk points into `mixerData_` without copying it, so that buffer must not change while
    // the chunk lives.
    chunk_ = Mix_QuickLoad_RAW(mixerData_.data(), static_cast<Uint32>(converted));
    return chunk_;
}

}  // namespace eng::audio
