#pragma once
// The sound device over SDL2_mixer, and the pool of mixer channels that audio sources play on.
//
// Open() starts the mixer; when it cannot (no device, no driver), it logs one warning and the game runs
// silent: nothing reaches a speaker, but sources keep their play state and position as if they played,
// so game rules never depend on whether this machine has sound. Sources open the device on first use,
// so calling Open() first is only needed to choose options. Frame-loop thread only.
#include <string>

namespace eng::audio {

class AudioClip;

class Audio {
  public:
    struct Options {
        int sampleRate = 44100;   // Hz
        int bufferFrames = 1024;  // samples per mixing buffer (latency vs. cost)
        std::string driver;       // SDL audio driver name; empty: SDL's choice (SDL_AUDIODRIVER)
    };

    // True when the mixer runs. A failed attempt stays silent until Close().
    static bool Open(const Options& options);
    static bool Open() { return Open(Options{}); }
    // Opens with default options unless a previous attempt was made; true when the mixer runs.
    static bool EnsureOpen();
    // Stops every channel, drops the sources' pending starts, waits for every clip's worker and frees
    // every clip's mixer copy (clips rebuild it on the next open).
    static void Close();
    // Blocks until no clip is being synthesised on a worker (engine shutdown, tests).
    static void WaitForSyntheses();
    static bool IsOpen();
    // True after an attempt that failed (and before Close()).
    static bool IsSilent();

    // The device's rate (Hz) while open; otherwise the rate clips are made at, Options{}.sampleRate.
    static int SampleRate();

    // ---- channels (for AudioSource) ----
    // A free channel number; the mixer's channel count grows when every channel is taken.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    // Channels handed out and not released.
    static int ChannelsInUse();
    // Channels the mixer has allocated (0 while silent).
    static int MixerChannelCount();

  private:
    friend class AudioClip;
    static void Track(AudioClip* clip);
    static void Untrack(AudioClip* clip);
};

}  // namespace eng::audio
