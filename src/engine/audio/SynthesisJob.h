#pragma once
// One recipe synthesised on a worker thread of its own, for a clip too long to make inside a frame.
// The job owns the recipe and the samples the worker writes until Join(); only then does the frame
// thread take the samples. Finished() may be asked every frame: it is one atomic load.
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/SoundRecipe.h"

namespace eng::audio {

class SynthesisJob {
  public:
    // Starts the worker; when no thread can be started the recipe is synthesised here, at once.
    SynthesisJob(SoundRecipe recipe, int sampleRate);
    ~SynthesisJob();  // joins
    SynthesisJob(const SynthesisJob&) = delete;
    SynthesisJob& operator=(const SynthesisJob&) = delete;

    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // Waits for the worker (at once when Finished()) and hands over its samples; empty, with a warning
    // logged, when the worker failed (out of memory).
    std::vector<float> Join();

  private:
    const SoundRecipe recipe_;
    const int sampleRate_;
    std::vector<float> samples_;  // the worker's until it is joined
    std::string error_;           // likewise
    std::atomic<bool> finished_{false};
    std::thread worker_;
};

}  // namespace eng::audio
