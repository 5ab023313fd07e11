#pragma once
// SoundPlayer: the settings asset that holds every sound of the game under a text key and plays them:
// effects on reusable one-shot sources, the music on one looping source. Loaded by its address
// "SoundPlayer" (Quilmar::SingletonSettingsAsset); Load builds the lookups, and runs again at every move to
// the next stage. Clips are synthesised from recipes written in the asset (engine/audio/SoundRecipe.h):
//     {"type": "SoundPlayer", "soundDatas": [
//         {"soundKey": "pickup", "Volume": 0.8, "audioData": {"name": "pickup", "voices": [...]}}]}
//
// One-shot sources ("sound entity" objects) belong to the current scene, so a scene load destroys them and
// the search skips the dead entries. The music source survives scene loads: the music started at start-up
// keeps playing through the first scene load.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "Quilmar/Table/ILoader.h"
#include "Quilmar/Table/SingletonSettingsAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Ref.h"

class SoundPlayer : public Quilmar::SingletonSettingsAsset<SoundPlayer>, public Quilmar::ILoader {
  public:
    struct SoundData {
        std::string soundKey;
        eng::audio::SoundRecipe audioData;  // the recipe; no voices = no clip
        float Volume = 1.f;                 // 0..1
        std::shared_ptr<eng::audio::AudioClip>
            clip;  // made from audioData at load, synthesised on first play
        void Serialize(eng::Fields& fields);
    };

    static constexpr const char* kSourceObjectName = "sound entity";

    const std::vector<SoundData>& SoundDataList() const { return soundDatas; }
    const std::unordered_map<std::string, const SoundData*>& SoundDataDic() const { return soundDataDic; }

    // Forgets the one-shot sources and rebuilds the key lookups; the first entry of a key wins.
    void Load() override;

    // Plays the key's clip once on an idle one-shot source, while effects are on; unknown keys are silent.
    void PlaySound(std::string_view key);
    // The key's clip, or null.
    std::shared_ptr<eng::audio::AudioClip> GetSoundData(std::string_view key) const;
    // Loops the key's clip from the start on the music source (made when there is none), also when it is
    // already playing. With `recovery` the clip is remembered for RecoveryBGM. Unknown keys change nothing.
    void PlayBGM(std::string_view key, bool recovery);
    // Puts the remembered music back on the music source and plays it.
    void RecoveryBGM();
    // Mutes (false) or unmutes the music; it keeps running while muted.
    void BgmSwitch(bool on);
    // Sound effects play only while on.
    void EffectSwitch(bool on) { soundon = on; }
    bool SoundOn() const { return soundon; }

    // The music source while it exists.
    eng::audio::AudioSource* BGMSourceNow() const { return BGMSource.Get(); }
    const std::vector<eng::Ref<eng::audio::AudioSource>>& CachedSources() const { return cachedSources; }

    void Serialize(eng::Fields& fields) override;

  private:
    eng::audio::AudioSource* IdleSource();
    eng::audio::AudioSource& EnsureBGMSource();
    static eng::audio::AudioSource* MakeSource();

    std::vector<SoundData> soundDatas;
    std::unordered_map<std::string, std::shared_ptr<eng::audio::AudioClip>> soundDataAudioDic;
    std::unordered_map<std::string, const SoundData*> soundDataDic;
    std::vector<eng::Ref<eng::audio::AudioSource>> cachedSources;
    eng::Ref<eng::audio::AudioSource> BGMSource;
    std::shared_ptr<eng::audio::AudioClip> recoveryBGMClip;
    bool soundon = true;
};
