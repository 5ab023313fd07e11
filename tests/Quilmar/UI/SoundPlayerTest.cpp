// The sound player: effects on reusable one-shot sources, one music source that survives scene loads and
// keeps running while muted, silent unknown keys, and the game's own sound asset.
#include "Quilmar/Scripts/SoundPlayer.h"

#include <gtest/gtest.h>
#include <set>
#include "Quilmar/Scripts/RegisterQuilmarComponents.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/Synth.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

using eng::audio::Audio;

// The two "pickup" entries differ in volume (0.5 and 0.9) and in length (0.1 s and 1.0 s), so a
// test can read from the source which of them was used. "silent" has a key but no audioData, and
// "bgm" is the looping entry for the music tests.
constexpr const char* kPlayer = R"({"type": "SoundPlayer", "soundDatas": [
  {"soundKey": "pickup", "Volume": 0.5, "audioData": {"name": "pickup", "voices": [
      {"wave": "square", "notes": [{"frequency": 660, "duration": 0.1}]}]}},
  {"soundKey": "pickup", "Volume": 0.9, "audioData": {"name": "pickup-again", "voices": [
      {"wave": "sine", "notes": [{"frequency": 220, "duration": 1.0}]}]}},
  {"soundKey": "silent"},
  {"soundKey": "bgm", "Volume": 0.4, "audioData": {"name": "bgm", "loop": true, "tempo": 120, "voices": [
      {"wave": "triangle", "repeat": 2, "melody": "C4 E4 G4 E4"}]}}
]})";

// Each test gets its own harness, asset folder and player, but Audio is reached through static
// calls, so its open or closed state would outlast a test. SetUp and TearDown bracket it for that
// reason.
class SoundPlayerTest : public testing::Test {
  protected:
    // Component types are registered before the player that uses them is loaded, and the assets
    // are added before the folder is mounted. A failed ASSERT here makes GoogleTest skip the test
    // body but still run TearDown, so the tests can use player without a null check.
    void SetUp() override {
        eng::audio::RegisterAudioComponents();
        Quilmar::RegisterQuilmarComponents();
        // Starts from a closed device even if an earlier test in the same process left it open.
        Audio::Close();
        ASSERT_TRUE(Audio::Open({.driver = "dummy"}));
        assets.Add("SoundPlayer", kPlayer);
        assets.Add("Scenes/Next", R"({"type": "Scene", "objects": [{"name": "Floor"}]})");
        assets.Mount(1);
        h.RunFrames(1);
        player = eng::Assets::LoadNow<SoundPlayer>("SoundPlayer");
        ASSERT_NE(player, nullptr);
        player->Load();
    }
    void TearDown() override { Audio::Close(); }

    // Waits at most 10 frames for the callback to report success, then runs one more frame. An
    // ASSERT that fails in here leaves only this helper; the calling test carries on.
    void LoadNextScene() {
        bool loaded = false;
        eng::Assets::LoadScene("Scenes/Next", [&](bool ok) { loaded = ok; });
        ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 10));
        h.RunFrames(1);
    }

    // Members are destroyed in reverse order: the player reference goes first, while the asset
    // folder and the harness still exist.
    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
    std::shared_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, EffectsTakeAnIdleSourceAndNeverABusyOne) {
    player->PlaySound("pickup");
    // No frame runs between the two calls, so the first 0.1 s clip is still sounding and the
    // second call needs a source of its own.
    player->PlaySound("pickup");
    ASSERT_EQ(player->CachedSources().size(), 2u) << "the first is still playing";
    eng::audio::AudioSource* first = player->CachedSources()[0].Get();
    EXPECT_EQ(first->GetSceneObject().Name(), "sound entity");
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f) << "the first entry of a key wins";
    // The length confirms the choice of entry: the second "pickup" would give 1.0 s here.
    EXPECT_NEAR(first->Clip()->Seconds(), 0.1, 1e-3);
    EXPECT_FALSE(first->Loop());

    // 0.2 s outlasts the 0.1 s clip, so both sources are idle by now. The next play takes one of
    // them, the list stays at two, and the source picked is the first.
    h.RunSeconds(0.2);
    player->PlaySound("pickup");
    EXPECT_EQ(player->CachedSources().size(), 2u) << "an idle source is reused";
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(SoundPlayerTest, UnknownKeysAndSwitchedOffEffectsAreSilent) {
    player->PlaySound("nope");
    player->PlaySound("silent");  // an entry without a clip
    player->PlayBGM("nope", true);
    EXPECT_TRUE(player->CachedSources().empty());
    // An unknown music key leaves no music source behind, unlike BgmSwitch, which makes one even
    // before any music has been played.
    EXPECT_EQ(player->BGMSourceNow(), nullptr);
    EXPECT_EQ(player->GetSoundData("nope"), nullptr);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0) << "not an error";

    player->EffectSwitch(false);
    player->PlaySound("pickup");
    EXPECT_TRUE(player->CachedSources().empty()) << "no source is made while effects are off";
    player->EffectSwitch(true);
    player->PlaySound("pickup");
    EXPECT_EQ(player->CachedSources().size(), 1u);
}

TEST_F(SoundPlayerTest, MutingKeepsTheMusicGoing) {
    player->PlayBGM("bgm", true);
    eng::audio::AudioSource* music = player->BGMSourceNow();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);

    player->BgmSwitch(false);
    // The clock check below needs this full second: a source that was paused or stopped instead of
    // muted would not have passed 0.9 s.
    h.RunSeconds(1.0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Mute());
    EXPECT_EQ(music->MixerVolume(), 0);
    EXPECT_GT(music->Time(), 0.9);
    player->BgmSwitch(true);
    EXPECT_FALSE(music->Mute());
    EXPECT_GT(music->MixerVolume(), 0);

    // The position was beyond 0.9 s a moment ago and no frame runs in between, so a value under
    // 0.05 s can only come from a restart. The source object itself is kept.
    player->PlayBGM("bgm", false);  // restarts also when the same music plays
    EXPECT_LT(music->Time(), 0.05);
    EXPECT_EQ(player->BGMSourceNow(), music);
}

TEST_F(SoundPlayerTest, MutingBeforeAnyMusicKeepsTheLaterMusicSilent) {
    player->BgmSwitch(false);
    ASSERT_NE(player->BGMSourceNow(), nullptr) << "the switch makes the music source";
    // The mute sits on the source that the switch made, so starting music must reuse that source
    // and leave its mute flag alone.
    player->PlayBGM("bgm", true);
    EXPECT_TRUE(player->BGMSourceNow()->IsPlaying());
    EXPECT_TRUE(player->BGMSourceNow()->Mute());
}

TEST_F(SoundPlayerTest, TheMusicOutlivesASceneLoadAndEffectSourcesAreMadeAnew) {
    player->PlayBGM("bgm", true);
    player->PlaySound("pickup");
    // Held as a Ref because the source might die with the scene; a Ref can be asked whether its
    // object is alive, where a raw pointer would dangle.
    eng::Ref<eng::audio::AudioSource> music = player->BGMSourceNow();
    LoadNextScene();
    ASSERT_TRUE(music.IsAlive())
        << "the music started at start-up keeps playing through the first scene load";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(player->CachedSources()[0].IsNull()) << "effect sources belong to the scene";

    // The dead entry is not removed from the list: slot 0 stays null and the new source is
    // appended as slot 1, hence a size of 2. Code that walks CachedSources must expect null
    // entries.
    player->PlaySound("pickup");
    ASSERT_EQ(player->CachedSources().size(), 2u);
    EXPECT_TRUE(player->CachedSources()[1].IsAlive());
}

TEST_F(SoundPlayerTest, ADestroyedMusicSourceIsMadeAgainOnTheNextMusic) {
    player->PlayBGM("bgm", true);
    player->BGMSourceNow()->GetSceneObject().Destroy();
    h.RunFrames(1);
    EXPECT_EQ(player->BGMSourceNow(), nullptr);
    // No key is passed, so the player itself has to remember what was playing when the source was
    // destroyed.
    player->RecoveryBGM();
    ASSERT_NE(player->BGMSourceNow(), nullptr);
    EXPECT_TRUE(player->BGMSourceNow()->IsPlaying());
    EXPECT_EQ(player->BGMSourceNow()->Clip(), player->GetSoundData("bgm")) << "the remembered music";
}

TEST_F(SoundPlayerTest, LoadForgetsTheEffectSources) {
    player->PlaySound("pickup");
    // SetUp has already called Load once, so this is a repeated call on the same player. It
    // empties the source list while the keys stay available.
    player->Load();
    EXPECT_TRUE(player->CachedSources().empty());
    EXPECT_NE(player->GetSoundData("pickup"), nullptr);
}

// The game's sound asset: every key the game plays has a short, distinct clip; the music loops for long.
TEST(SoundPlayerAssetTest, EveryKeyTheGamePlaysHasItsClip) {
    // Runs without the fixture because it needs the game's mounted assets, not the small temporary
    // folder, and so opens and closes the audio device itself.
    testing_support::Harness h({.mountAssets = true});
    eng::audio::RegisterAudioComponents();
    Quilmar::RegisterQuilmarComponents();
    Audio::Close();
    ASSERT_TRUE(Audio::Open({.driver = "dummy"}));
    auto player = eng::Assets::LoadNow<SoundPlayer>("SoundPlayer");
    ASSERT_NE(player, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
    player->Load();

    // Sample counts stand in for a comparison of the clips. With eight keys and a minimum of six
    // different lengths, two pairs of equal length still pass (8 - 2 = 6), but a third pair fails.
    std::set<size_t> lengths;
    for (const char* key :
         {"pickup", "putdown", "newcontents", "fishing", "counter", "btn", "click", "close"}) {
        auto clip = player->GetSoundData(key);
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_GT(clip->Seconds(), 0.03) << key;
        EXPECT_LT(clip->Seconds(), 1.5) << key << " is an effect";
        // The length checks alone would accept a clip of pure silence; the peak shows that
        // something can be heard.
        EXPECT_GT(eng::audio::Peak(clip->Samples()), 0.1f) << key;
        lengths.insert(clip->Samples().size());
    }
    EXPECT_GE(lengths.size(), 6u) << "effects are told apart";
    for (const char* key : {"bgm", "bgm_pirate"}) {
        auto clip = player->GetSoundData(key);
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_GE(clip->Seconds(), 30.0) << key;
        EXPECT_TRUE(player->SoundDataDic().at(key)->audioData.loop) << key;
    }
    Audio::Close();
}

}  // namespace
