#pragma once
// Renders a sound recipe (SoundRecipe.h) into mono samples. Pure and deterministic: the same recipe and
// rate give the same samples on every machine (noise comes from a fixed-seed generator per voice).
// Safe to call on several threads at once (long clips are made on workers).
#include <span>
#include <vector>
#include "engine/audio/SoundRecipe.h"

namespace eng::audio {

// Mono samples in -1..1 at `sampleRate` (Hz, usually 22050..48000); length = recipe.Seconds() rounded
// to whole samples. Voices are summed and then clamped to -1..1.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate);

// How many samples Synthesize gives, without synthesising.
size_t SampleCount(const SoundRecipe& recipe, int sampleRate);

// Envelope level (0..1) at `t` seconds into a note of `duration` seconds.
float EnvelopeLevel(const Envelope& envelope, float t, float duration);

// Largest absolute sample (0 for an empty span).
float Peak(std::span<const float> samples);

}  // namespace eng::audio
