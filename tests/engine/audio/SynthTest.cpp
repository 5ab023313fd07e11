// Synthesis of sound recipes: lengths, levels and pitch of each wave, envelopes, sweeps, sequences,
// chords and melody text; two threads synthesising at once get what one thread gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include "engine/audio/Synth.h"

namespace {

using eng::audio::Envelope;
using eng::audio::Note;
using eng::audio::SoundRecipe;
using eng::audio::Voice;
using eng::audio::Wave;

constexpr int kRate = 8000;

Voice ToneVoice(Wave wave, float hz, float seconds, float volume) {
    Voice v;
    v.wave = wave;
    v.volume = volume;
    v.envelope = {0.f, 0.f, 1.f, 0.f};  // flat, so levels are exact
    Note n;
    n.frequencies = {hz};
    n.duration = seconds;
    v.notes.push_back(n);
    return v;
}

SoundRecipe OneVoice(Voice v) {
    SoundRecipe r;
    r.name = "test";
    r.voices.push_back(std::move(v));
    return r;
}

// Sign changes from negative to non-negative: one per cycle of a periodic wave.
int RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.f && s[i] >= 0.f) ++n;
    return n;
}

TEST(AudioSynth, EachWaveHasItsLengthLevelAndPitch) {
    struct Case {
        Wave wave;
        float hz, seconds, volume;
    };
    const Case cases[] = {
        {Wave::Sine, 440.f, 0.5f, 0.8f},
        {Wave::Square, 250.f, 0.25f, 0.5f},
        {Wave::Triangle, 100.f, 1.0f, 0.3f},
        {Wave::Saw, 200.f, 0.3f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        std::vector<float> s =
            eng::audio::Synthesize(OneVoice(ToneVoice(c.wave, c.hz, c.seconds, c.volume)), kRate);
        ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
        EXPECT_NEAR(eng::audio::Peak(s), c.volume, c.volume * 0.02f);
        const int cycles = RisingCrossings(s, 0, s.size());
        EXPECT_NEAR(cycles, c.hz * c.seconds, 2.0);
    }
}

TEST(AudioSynth, EnvelopeShapesTheNote) {
    const Envelope e{0.1f, 0.2f, 0.5f, 0.2f};  // attack, decay, sustain, release
    struct Case {
        float t, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f},  {0.2f, 0.75f}, {0.3f, 0.5f},
        {0.5f, 0.5f}, {0.8f, 0.5f},  {0.9f, 0.25f}, {1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eng::audio::EnvelopeLevel(e, c.t, 1.0f), c.expected, 1e-5f) << c.t;
    // A note shorter than twice the release fades over its second half: up the attack, then down.
    EXPECT_NEAR(eng::audio::EnvelopeLevel(e, 0.05f, 0.1f), 0.5f, 1e-5f);
    EXPECT_NEAR(eng::audio::EnvelopeLevel(e, 0.075f, 0.1f), 0.25f, 1e-5f);
    EXPECT_NEAR(eng::audio::EnvelopeLevel(e, 0.1f, 0.1f), 0.f, 1e-6f);
}

// The sine voice follows the true sine sample by sample (its phase carried as the synth carries it),
// at a rate and pitches where every table step and fraction is used.
TEST(AudioSynth, SineSamplesFollowTheSineCurve) {
    constexpr int rate = 44100;
    for (float hz : {27.5f, 440.f, 1234.5f, 7902.f}) {
        SCOPED_TRACE(hz);
        std::vector<float> s = eng::audio::Synthesize(OneVoice(ToneVoice(Wave::Sine, hz, 0.25f, 1.f)), rate);
        double phase = 0.0;
        float worst = 0.f;
        for (float sample : s) {
            const float exact = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * phase));
            worst = std::max(worst, std::abs(sample - exact));
            phase += hz / static_cast<double>(rate);
            phase -= std::floor(phase);
        }
        EXPECT_LT(worst, 1e-6f);
    }
}

TEST(AudioSynth, SweepGlidesBetweenItsFrequencies) {
    Voice v = ToneVoice(Wave::Sine, 200.f, 1.0f, 1.f);
    v.notes[0].to = 800.f;
    std::vector<float> s = eng::audio::Synthesize(OneVoice(v), kRate);
    const size_t tenth = s.size() / 10;
    // Linear glide: about 200 Hz at the start, 800 Hz at the end, 500 Hz on average.
    EXPECT_NEAR(RisingCrossings(s, 0, tenth), 0.1 * 230, 3.0);
    EXPECT_NEAR(RisingCrossings(s, s.size() - tenth, s.size()), 0.1 * 770, 3.0);
    EXPECT_NEAR(RisingCrossings(s, 0, s.size()), 500, 3.0);
}

TEST(AudioSynth, SequencesRestsChordsAndRepeats) {
    Voice v = ToneVoice(Wave::Square, 400.f, 0.1f, 0.25f);
    Note rest;
    rest.rest = true;
    rest.duration = 0.2f;
    v.notes.push_back(rest);
    Note chord;
    chord.frequencies = {300.f, 450.f};
    chord.duration = 0.1f;
    v.notes.push_back(chord);
    v.repeat = 3;
    std::vector<float> s = eng::audio::Synthesize(OneVoice(v), kRate);
    ASSERT_EQ(s.size(), static_cast<size_t>(3 * 0.4 * kRate));
    const std::span<const float> all(s);
    const size_t period = static_cast<size_t>(0.4 * kRate);
    for (size_t r = 0; r < 3; ++r) {
        const size_t base = r * period;
        EXPECT_NEAR(eng::audio::Peak(all.subspan(base, 800)), 0.25f, 1e-6f);        // the tone
        EXPECT_EQ(eng::audio::Peak(all.subspan(base + 800, 1600)), 0.f);            // the rest
        EXPECT_NEAR(eng::audio::Peak(all.subspan(base + 2400, 800)), 0.5f, 1e-6f);  // two squares add up
    }
}

TEST(AudioSynth, LoudMixesClampAndNoiseRepeatsExactly) {
    SoundRecipe r = OneVoice(ToneVoice(Wave::Square, 100.f, 0.2f, 0.9f));
    r.voices.push_back(ToneVoice(Wave::Square, 100.f, 0.2f, 0.9f));
    EXPECT_FLOAT_EQ(eng::audio::Peak(eng::audio::Synthesize(r, kRate)), 1.f);

    Voice noise;
    noise.wave = Wave::Noise;
    noise.volume = 0.4f;
    noise.envelope = {0.f, 0.f, 1.f, 0.f};
    Note burst;
    burst.duration = 0.25f;
    noise.notes.push_back(burst);
    std::vector<float> a = eng::audio::Synthesize(OneVoice(noise), kRate);
    std::vector<float> b = eng::audio::Synthesize(OneVoice(noise), kRate);
    EXPECT_EQ(a, b);
    EXPECT_GT(eng::audio::Peak(a), 0.3f);
    EXPECT_LE(eng::audio::Peak(a), 0.4f);
    EXPECT_GT(RisingCrossings(a, 0, a.size()), static_cast<int>(a.size() / 10));  // broadband, not a tone
}

TEST(AudioSynth, MelodyTextReadsPitchesChordsBeatsAndRests) {
    std::vector<Note> notes;
    std::string error;
    ASSERT_TRUE(eng::audio::ParseMelody("A4 C#5:0.5 | C4+E4+G4:2 -:3", notes, &error)) << error;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NEAR(notes[0].frequencies[0], 440.f, 0.01f);
    EXPECT_FLOAT_EQ(notes[0].beats, 1.f);
    EXPECT_NEAR(notes[1].frequencies[0], 554.37f, 0.01f);
    EXPECT_FLOAT_EQ(notes[1].beats, 0.5f);
    ASSERT_EQ(notes[2].frequencies.size(), 3u);
    EXPECT_NEAR(notes[2].frequencies[0], 261.63f, 0.01f);
    EXPECT_NEAR(notes[2].frequencies[2], 392.00f, 0.01f);
    EXPECT_TRUE(notes[3].rest);
    EXPECT_FLOAT_EQ(notes[3].beats, 3.f);

    for (const char* bad : {"H4", "C4:0", "C4:x", "C", "C4+", "Db"}) {
        std::vector<Note> ignored;
        EXPECT_FALSE(eng::audio::ParseMelody(bad, ignored, &error)) << bad;
        EXPECT_NE(error.find("melody token"), std::string::npos) << error;
    }
}

// Long clips are made on workers, so two may run at once: they share the sine table and nothing else.
TEST(AudioSynth, TwoThreadsAtOnceGetWhatOneThreadGets) {
    SoundRecipe recipe;
    recipe.name = "duet";
    recipe.voices.push_back(ToneVoice(Wave::Sine, 330.f, 2.f, 0.4f));
    recipe.voices.push_back(ToneVoice(Wave::Noise, 0.f, 1.5f, 0.2f));
    recipe.voices.push_back(ToneVoice(Wave::Triangle, 110.f, 2.f, 0.3f));
    const std::vector<float> alone = eng::audio::Synthesize(recipe, kRate);
    std::vector<float> first, second;
    std::thread a([&] { first = eng::audio::Synthesize(recipe, kRate); });
    std::thread b([&] { second = eng::audio::Synthesize(recipe, kRate); });
    a.join();
    b.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

}  // namespace
