#pragma once
// Registers the sound module for templates and settings files: the "AudioSource" component and the
// "SoundBank" settings asset. Called from eng::RegisterEngineComponents; calling it again is harmless.
namespace eng::audio {

void RegisterAudioComponents();

}  // namespace eng::audio
