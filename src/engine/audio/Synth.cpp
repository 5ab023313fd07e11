#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng::audio {

namespace {

// xorshift32: cheap, and ours, so noise is the same everywhere.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.f - 1.f;  // -1..1
    }

  private:
    uint32_t state_;
};

// One cycle of sine, read with linear interpolation: a libm call per sample was most of a tune's
// synthesis time. The error (under 3e-7) is far below what a 16-bit device can carry.
class SineTable {
  public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
    }
    // `phase` in 0..1.
    float At(double phase) const {
        const double position = phase * kSize;
        const int index = std::min(static_cast<int>(position), kSize - 1);
        const float fraction = static_cast<float>(position - index);
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

  private:
    float values_[kSize + 1];  // one more than a cycle, so the interpolation never wraps
};

// Filled before main and only read after, so clips can be synthesised on several threads at once:
// Synthesize keeps no other state beyond its arguments.
const SineTable kSine;

// One cycle of `wave` at phase 0..1.
float Oscillator(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return kSine.At(phase);
        case Wave::Square:
            return phase < 0.5 ? 1.f : -1.f;
        case Wave::Triangle:
            return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Wave::Noise:
            return 0.f;
    }
    return 0.f;
}

// Adds one voice into `out` (which is long enough for the whole recipe).
void RenderVoice(const Voice& voice, uint32_t seed, int sampleRate, std::vector<float>& out) {
    NoiseSource noise(seed);
    const double rate = sampleRate;
    // Phases carry across notes so legato lines do not click at every note change.
    double phases[8] = {};
    size_t cursor = 0;
    double elapsed = 0.0;  // seconds at the start of the current note, kept exact over long tunes
    for (int r = 0; r < voice.repeat; ++r) {
        for (const Note& note : voice.notes) {
            const size_t start = static_cast<size_t>(std::llround(elapsed * rate));
            elapsed += note.duration;
            const size_t end = std::min(out.size(), static_cast<size_t>(std::llround(elapsed * rate)));
            cursor = start;
            if (note.rest) continue;
            const float level = voice.volume * note.volume;
            const size_t chord = std::min<size_t>(note.frequencies.size(), 8);
            const float sweepRatio =
                (note.to > 0.f && chord > 0) ? note.to / note.frequencies[0] : 1.f;  // chords sweep together
            for (; cursor < end; ++cursor) {
                const float t = static_cast<float>(static_cast<double>(cursor - start) / rate);
                const float env = EnvelopeLevel(voice.envelope, t, note.duration);
                float sample = 0.f;
                if (voice.wave == Wave::Noise) {
                    sample = noise.Next();
                } else {
                    const float progress = note.duration > 0.f ? t / note.duration : 0.f;
                    const float bend = 1.f + (sweepRatio - 1.f) * progress;
                    for (size_t k = 0; k < chord; ++k) {
                        sample += Oscillator(voice.wave, phases[k]);
                        phases[k] += note.frequencies[k] * bend / rate;
                        // Steps are under a cycle, so one subtraction wraps as floor would, exactly.
                        if (phases[k] >= 1.0 && phases[k] < 2.0)
                            phases[k] -= 1.0;
                        else if (phases[k] >= 2.0 || phases[k] < 0.0)
                            phases[k] -= std::floor(phases[k]);
                    }
                }
                out[cursor] += sample * level * env;
            }
        }
    }
}

}  // namespace

float EnvelopeLevel(const Envelope& e, float t, float duration) {
    auto sustained = [&e](float at) {
        if (at < e.attack) return at / e.attack;
        at -= e.attack;
        if (at < e.decay) return 1.f - (1.f - e.sustain) * (at / e.decay);
        return e.sustain;
    };
    // A note shorter than twice its release gives half of itself to the fade, so it is still heard.
    const float release = std::min(e.release, duration * 0.5f);
    const float gate = duration - release;
    if (t < gate) return sustained(t);
    const float atGate = sustained(gate);
    if (release <= 0.f) return t < duration ? atGate : 0.f;
    return std::max(0.f, atGate * (1.f - (t - gate) / release));
}

size_t SampleCount(const SoundRecipe& recipe, int sampleRate) {
    return static_cast<size_t>(std::llround(recipe.Seconds() * sampleRate));
}

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    std::vector<float> out(SampleCount(recipe, sampleRate), 0.f);
    uint32_t seed = 0x2545f491u;
    for (const Voice& voice : recipe.voices) {
        RenderVoice(voice, seed, sampleRate, out);
        seed = seed * 1664525u + 1013904223u;
    }
    for (float& s : out) s = std::clamp(s * recipe.volume, -1.f, 1.f);
    return out;
}

float Peak(std::span<const float> samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace eng::audio
