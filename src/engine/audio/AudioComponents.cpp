/*
 * Binds the names "AudioSource" and "SoundBank" to their C++ types, and four AudioSource methods
 * to their names; the settings asset goes through RegisterSettings instead of the component
 * registry.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"

namespace eng::audio {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("SetMute", &AudioSource::SetMute)
        .Method("SetVolume", &AudioSource::SetVolume);
    RegisterSettings<SoundBank>("SoundBank");
}

}  // namespace eng::audio
