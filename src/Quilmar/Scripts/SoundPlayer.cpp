/*
 * Turns the asset's sound recipes into clips and plays them through scene objects made on demand.
 * Serialize fills soundDatas, Load indexes it by key, and the play methods look keys up there, so
 * nothing plays by key before Load. Effects share a growing pool of sources, while music has one
 * source of its own.
 */
#include "Quilmar/Scripts/SoundPlayer.h"

#include "engine/assets/Fields.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"

void SoundPlayer::SoundData::Serialize(eng::Fields& fields) {
    fields.Field("soundKey", soundKey);
    fields.Field("audioData", audioData);
    fields.Field("Volume", Volume);
}

void SoundPlayer::Serialize(eng::Fields& fields) {
    fields.Field("soundDatas", soundDatas);
    // Clips are built only after a successful read; writing leaves them alone.
    if (!fields.IsReading() || fields.Failed()) return;
    // At the device's rate; each is synthesised when it first plays.
    eng::audio::Audio::EnsureOpen();
    for (SoundData& data : soundDatas)
        data.clip =
            data.audioData.voices.empty() ? nullptr : eng::audio::AudioClip::FromRecipe(data.audioData);
}

// soundDataDic points into soundDatas, so Load must run again after the list is read anew. The
// music source, the remembered clip and the effect switch are left untouched, so music carries on
// across a reload.
void SoundPlayer::Load() {
    cachedSources.clear();
    soundDataAudioDic.clear();
    soundDataDic.clear();
    for (const SoundData& data : soundDatas) {
        if (soundDataDic.contains(data.soundKey)) continue;
        soundDataDic.emplace(data.soundKey, &data);
        soundDataAudioDic.emplace(data.soundKey, data.clip);
    }
}

std::shared_ptr<eng::audio::AudioClip> SoundPlayer::GetSoundData(std::string_view key) const {
    auto it = soundDataAudioDic.find(std::string(key));
    return it == soundDataAudioDic.end() ? nullptr : it->second;
}

void SoundPlayer::PlaySound(std::string_view key) {
    if (!soundon) return;
    auto it = soundDataDic.find(std::string(key));
    if (it == soundDataDic.end() || !it->second->clip) return;
    eng::audio::AudioSource* source = IdleSource();
    if (!source) return;
    // A reused source still has the settings of its last sound, so volume, loop and clip are set
    // on each play.
    source->SetVolume(it->second->Volume);
    source->SetLoop(false);
    source->SetClip(it->second->clip);
    source->Play();
}

void SoundPlayer::PlayBGM(std::string_view key, bool recovery) {
    auto it = soundDataDic.find(std::string(key));
    if (it == soundDataDic.end() || !it->second->clip) return;
    eng::audio::AudioSource& source = EnsureBGMSource();
    source.SetLoop(true);
    source.SetVolume(it->second->Volume);
    source.SetClip(it->second->clip);
    source.Play();
    if (recovery) recoveryBGMClip = it->second->clip;
}

void SoundPlayer::RecoveryBGM() {
    if (!recoveryBGMClip) return;
    eng::audio::AudioSource& source = EnsureBGMSource();
    source.SetLoop(true);
    source.SetClip(recoveryBGMClip);
    source.Play();
}

// Makes the source if there is none, so a mute set before the first PlayBGM already applies to it.
void SoundPlayer::BgmSwitch(bool on) {
    EnsureBGMSource().SetMute(!on);
}

// The pool grows only when no live source is idle: three overlapping effects leave three sources,
// and a later one reuses the first idle one.
eng::audio::AudioSource* SoundPlayer::IdleSource() {
    for (const eng::Ref<eng::audio::AudioSource>& ref : cachedSources) {
        eng::audio::AudioSource* source = ref.Get();
        if (source && !source->IsDestroying() && !source->GetSceneObject().IsDestroying() &&
            !source->IsPlaying())
            return source;
    }
    eng::audio::AudioSource* made = MakeSource();
    cachedSources.emplace_back(made);
    return made;
}

eng::audio::AudioSource& SoundPlayer::EnsureBGMSource() {
    eng::audio::AudioSource* source = BGMSource.Get();
    if (!source || source->IsDestroying() || source->GetSceneObject().IsDestroying()) {
        source = MakeSource();
        // Outlives scene loads: the music starts before the game scene has loaded.
        source->GetSceneObject().DontDestroyOnLoad();
        BGMSource = source;
    }
    return *source;
}

eng::audio::AudioSource* SoundPlayer::MakeSource() {
    eng::SceneObject* object = eng::SceneObject::Create(kSourceObjectName);
    return object->AddComponent<eng::audio::AudioSource>();
}
