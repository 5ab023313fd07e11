/*
 * Synthesises one recipe on its own thread. The worker stores samples or an error text, then sets
 * the finished flag; Join waits for the thread before reading either.
 */
#include "engine/audio/SynthesisJob.h"

#include <exception>
#include <system_error>
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace eng::audio {

SynthesisJob::SynthesisJob(SoundRecipe recipe, int sampleRate)
    : recipe_(std::move(recipe)), sampleRate_(sampleRate) {
    try {
        worker_ = std::thread([this] {
            try {
                samples_ = Synthesize(recipe_, sampleRate_);
            } catch (const std::exception& e) {
                // An exception leaving the thread's function would end the program, so its text is
                // kept for Join to log.
                error_ = e.what();
            }
            finished_.store(true, std::memory_order_release);
        });
    } catch (const std::system_error& e) {
        // Late sound beats no sound: the frame that asked pays for it.
        Log::Warningf("audio: no thread to synthesise '{}' on ({}); made in the frame", recipe_.name,
                      e.what());
        samples_ = Synthesize(recipe_, sampleRate_);
        finished_.store(true, std::memory_order_release);
    }
}

SynthesisJob::~SynthesisJob() {
    // Destroying a joinable std::thread also ends the program; after Join there is nothing to wait
    // for.
    if (worker_.joinable()) worker_.join();
}

std::vector<float> SynthesisJob::Join() {
    if (worker_.joinable()) worker_.join();
    if (!error_.empty())
        Log::Warningf("audio: clip '{}' could not be synthesised ({})", recipe_.name, error_);
    return std::move(samples_);
}

}  // namespace eng::audio
