// Sound banks load from JSON into clips, a long looping tune stays a few lines of text, and a damaged
// recipe is refused with one line naming the file and the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

using eng::audio::Audio;
using eng::audio::SoundBank;

// Loads banks from JSON text in a temporary folder and checks the clips, or the error, that come
// out. This bank serves the tests of good input: two short effects and a looping tune, in an order
// that the tests rely on when they index Recipes(). A bank holds recipes and clips side by side; a
// clip knows its length from the start but gets samples only when Chunk or Samples is called. The
// last test feeds damaged banks instead and reads the log.
constexpr const char* kBank = R"({"type": "SoundBank", "sounds": [
  {"name": "pickup", "voices": [{"wave": "square", "volume": 0.4,
      "envelope": {"attack": 0.005, "decay": 0.04, "sustain": 0.5, "release": 0.03},
      "notes": [{"frequency": 660, "duration": 0.06}, {"pitch": "E6", "to": 1500, "duration": 0.1}]}]},
  {"name": "whoosh", "voices": [{"wave": "noise", "volume": 0.3, "notes": [{"duration": 0.25}]}]},
  {"name": "bgm", "loop": true, "tempo": 120, "voices": [
      {"wave": "triangle", "volume": 0.3, "repeat": 8, "melody": "C4 E4 G4 E4 | F4 A4 C5 A4"},
      {"wave": "sine", "volume": 0.3, "repeat": 8, "melody": "C3+G3:4 F3+C4:4"}]}
]})";

class SoundBankTest : public testing::Test {
  protected:
    // The component registration comes before any bank is loaded. Closing first makes Open start
    // from a closed device, whatever ran before.
    void SetUp() override {
        eng::audio::RegisterAudioComponents();
        Audio::Close();
        ASSERT_TRUE(Audio::Open({.driver = "dummy"}));
    }
    void TearDown() override { Audio::Close(); }

    // Declared before the folder, so it is destroyed after it.
    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

TEST_F(SoundBankTest, RecipesBecomeClipsOfTheirLength) {
    assets.Add("Sounds", kBank);
    assets.Mount();
    auto bank = eng::Assets::LoadNow<SoundBank>("Sounds");
    // On failure the last log line is printed, as it holds the loader's reason.
    ASSERT_NE(bank, nullptr) << h.Log().Lines().back().text;

    auto pickup = bank->Find("pickup");
    ASSERT_NE(pickup, nullptr);
    // The two notes follow each other: 0.06 + 0.1 = 0.16 s.
    EXPECT_NEAR(pickup->Seconds(), 0.16, 1e-4);
    EXPECT_EQ(pickup->SampleRate(), Audio::SampleRate());
    // The envelope climbs to full level at the end of its attack, so the loudest sample is the
    // voice's volume.
    EXPECT_NEAR(eng::audio::Peak(pickup->Samples()), 0.4f, 0.01f);
    EXPECT_NE(pickup->Chunk(), nullptr);

    // 8 bars of 4 beats at 120 bpm, twice: 32 s of music from two melody lines.
    auto bgm = bank->Find("bgm");
    ASSERT_NE(bgm, nullptr);
    // Both voices last equally long: the first has eight notes of one beat, the second two chords
    // of four beats. Eight beats repeated 8 times are 64 beats, and at 0.5 s a beat that makes 32
    // s.
    EXPECT_NEAR(bgm->Seconds(), 32.0, 1e-3);
    EXPECT_TRUE(bank->Recipes()[2].loop);
    // Each voice has volume 0.3, so a higher peak shows that tones sounding together are added.
    EXPECT_GT(eng::audio::Peak(bgm->Samples()), 0.3f);

    EXPECT_EQ(bank->Find("nothing"), nullptr);
}

// Loading a bank synthesises nothing: a sound is made when it first plays (or its samples are read),
// with the length it was said to have and the samples Synthesize gives.
TEST_F(SoundBankTest, AClipIsSynthesisedWhenFirstUsed) {
    assets.Add("Sounds", kBank);
    assets.Mount();
    auto bank = eng::Assets::LoadNow<SoundBank>("Sounds");
    ASSERT_NE(bank, nullptr) << h.Log().Lines().back().text;
    // Checked before anything asks for samples, since the first such call would change the answer.
    for (const auto& clip : bank->Clips()) EXPECT_FALSE(clip->IsSynthesised()) << clip->Name();

    auto pickup = bank->Find("pickup");
    // Taken before synthesis and compared exactly afterwards: making the samples must not shift
    // the stated length.
    const double seconds = pickup->Seconds();
    // Asking for the chunk is what triggers the synthesis here; for whoosh below it is Samples().
    ASSERT_NE(pickup->Chunk(), nullptr);
    EXPECT_TRUE(pickup->IsSynthesised());
    EXPECT_EQ(pickup->Seconds(), seconds);
    // Index 0 is pickup, the first entry in the bank. The rate has to be the device's, or the
    // samples would differ.
    const std::vector<float> expected = eng::audio::Synthesize(bank->Recipes()[0], Audio::SampleRate());
    const auto samples = pickup->Samples();
    // The form with both ends also fails when the lengths differ.
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), expected.begin(), expected.end()));
    EXPECT_FALSE(bank->Find("bgm")->IsSynthesised()) << "only the sound used is made";

    auto whoosh = bank->Find("whoosh");
    // Rounded rather than cut off, since the product can fall just below a whole number.
    EXPECT_EQ(whoosh->Samples().size(),
              static_cast<size_t>(std::lround(whoosh->Seconds() * Audio::SampleRate())));
    EXPECT_TRUE(whoosh->IsSynthesised());
}

TEST_F(SoundBankTest, ADamagedRecipeIsRefusedNamingFileAndEntry) {
    struct Case {
        const char* address;
        const char* json;
        // The path of the entry to blame, with indices from 0. In Twice the second sound is named,
        // not the first, because the name is free until then. Endless and RepeatedTooOften have
        // readable notes, so the whole voices list is blamed instead of one melody.
        const char* where;
    };
    const Case cases[] = {
        {"BadPitch", R"({"type": "SoundBank", "sounds": [{"name": "a", "voices": [{"melody": "C4 Q9"}]}]})",
         "/sounds/0/voices/0/melody"},
        {"NoLength",
         R"({"type": "SoundBank", "sounds": [{"name": "a", "voices": [{"notes": [{"frequency": 300}]}]}]})",
         "/sounds/0/voices/0/notes/0"},
        {"NoPitch",
         R"({"type": "SoundBank", "sounds": [{"name": "a", "voices": [{"notes": [{"duration": 1}]}]}]})",
         "/sounds/0/voices/0/notes/0"},
        {"BadWave", R"({"type": "SoundBank", "sounds": [{"name": "a", "voices": [{"wave": "organ"}]}]})",
         "/sounds/0/voices/0/wave"},
        {"Endless",
         R"({"type": "SoundBank", "sounds": [{"name": "a", "voices": [{"melody": "E6 B6:21474836482"}]}]})",
         "/sounds/0/voices"},
        {"RepeatedTooOften",
         R"({"type": "SoundBank", "sounds": [{"name": "a", "voices": [{"melody": "C4", "repeat": 100000}]}]})",
         "/sounds/0/voices"},
        {"Twice", R"({"type": "SoundBank", "sounds": [
            {"name": "a", "voices": [{"melody": "C4"}]}, {"name": "a", "voices": [{"melody": "D4"}]}]})",
         "/sounds/1/name"},
    };
    // All the files are in place before the one Mount, and each is then loaded on its own.
    for (const Case& c : cases) assets.Add(c.address, c.json);
    assets.Mount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Without this, the errors of earlier cases would add to the count and could satisfy the
        // text checks.
        h.Log().Clear();
        EXPECT_EQ(eng::Assets::LoadNow<SoundBank>(c.address), nullptr);
        // Exactly one error: a damaged bank must not set off a trail of follow-up messages.
        ASSERT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(h.Log().Contains(std::string(c.address) + ".json")) << h.Log().Lines().back().text;
        EXPECT_TRUE(h.Log().Contains(c.where)) << h.Log().Lines().back().text;
    }
}

}  // namespace
