/*
 * Owns the one sound device of the process and hands out mixer channel numbers. All functions work
 * on a single State: Open or EnsureOpen moves it to open or failed, and Close returns it to
 * neither, so that a new attempt is possible. Channel numbers are kept apart from the mixer's own
 * channels, so sources can hold them while there is no device. Clips register themselves here so
 * that Close can free their mixer copies while the mixer still runs.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStartQueue.h"
#include "engine/core/Log.h"

namespace eng::audio {

namespace {

struct State {
    bool open = false;
    bool failed = false;
    int rate = Audio::Options{}.sampleRate;
    int mixerChannels = 0;
    // Grows but never shrinks, so a number stays valid for its holder, across Close as well.
    std::vector<char> taken;  // per channel number: handed to a source
    int inUse = 0;
    std::vector<AudioClip*> clips;  // every live clip, to drop their mixer copies at Close
};

// Never destroyed: clips held by static caches may still untrack themselves at exit.
State& S() {
    static State* s = new State;
    return *s;
}

// Doubles from at least 8 until every number handed out has a mixer channel: with 8 allocated, a
// ninth source makes it 16. While closed it does nothing, and Open calls it to catch up.
void GrowMixerChannels() {
    State& s = S();
    if (!s.open) return;
    const int wanted = static_cast<int>(s.taken.size());
    if (wanted <= s.mixerChannels) return;
    int count = std::max(8, s.mixerChannels);
    while (count < wanted) count *= 2;
    s.mixerChannels = Mix_AllocateChannels(count);
}

// Setting `failed` makes later opens return at once, so the warning is logged once rather than at
// every Play.
void GiveUp(const std::string& why) {
    State& s = S();
    s.failed = true;
    Log::Warningf("audio: {}; the game runs without sound", why);
}

}  // namespace

bool Audio::Open(const Options& options) {
    State& s = S();
    if (s.open) return true;
    if (s.failed) return false;
    // Override: SDL otherwise lets the SDL_AUDIODRIVER environment variable win over a hint.
    if (!options.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The hint is needed only during initialisation and is reset whether or not that worked.
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        GiveUp(std::string("no sound driver (") + SDL_GetError() + ")");
        return false;
    }
    if (Mix_OpenAudio(options.sampleRate, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        GiveUp(std::string("cannot open the sound device (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate than the one asked for, so the real one is read back for
    // new clips.
    Mix_QuerySpec(&rate, &format, &channels);
    s.open = true;
    s.rate = rate > 0 ? rate : options.sampleRate;
    s.mixerChannels = Mix_AllocateChannels(8);
    GrowMixerChannels();
    return true;
}

bool Audio::EnsureOpen() {
    State& s = S();
    if (s.open) return true;
    if (s.failed) return false;
    return Open(Options{});
}

// The order matters: pending starts go first, then workers are joined, then channels halt and
// chunks are freed. FreeChunk asks IsOpen, so `open` is cleared only after the mixer has closed.
void Audio::Close() {
    State& s = S();
    AudioStartQueue::Clear();
    WaitForSyntheses();
    if (s.open) {
        Mix_HaltChannel(-1);
        for (AudioClip* clip : s.clips) clip->FreeChunk();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.failed = false;
    s.mixerChannels = 0;
    s.rate = Options{}.sampleRate;
}

void Audio::WaitForSyntheses() {
    for (AudioClip* clip : S().clips) clip->WaitForSynthesis();
}

bool Audio::IsOpen() {
    return S().open;
}
bool Audio::IsSilent() {
    return S().failed;
}
int Audio::SampleRate() {
    return S().rate;
}

// Takes the lowest free number: {1, 0, 1} gives 1, while {1, 1} is extended and gives 2. It works
// without a device too.
int Audio::AcquireChannel() {
    State& s = S();
    auto free = std::find(s.taken.begin(), s.taken.end(), 0);
    int channel = static_cast<int>(free - s.taken.begin());
    if (free == s.taken.end())
        s.taken.push_back(1);
    else
        *free = 1;
    ++s.inUse;
    GrowMixerChannels();
    return channel;
}

void Audio::ReleaseChannel(int channel) {
    State& s = S();
    // A number out of range or already released is ignored, which keeps `inUse` from being lowered
    // twice.
    if (channel < 0 || static_cast<size_t>(channel) >= s.taken.size() ||
        !s.taken[static_cast<size_t>(channel)])
        return;
    if (s.open && channel < s.mixerChannels) Mix_HaltChannel(channel);
    s.taken[static_cast<size_t>(channel)] = 0;
    --s.inUse;
}

int Audio::ChannelsInUse() {
    return S().inUse;
}
int Audio::MixerChannelCount() {
    // With 0 while silent, a source's test of its channel against this count fails and the mixer
    // is not called.
    return S().open ? S().mixerChannels : 0;
}

// Holds a plain pointer, so a clip must untrack itself before it is gone; its destructor does.
void Audio::Track(AudioClip* clip) {
    S().clips.push_back(clip);
}

void Audio::Untrack(AudioClip* clip) {
    auto& clips = S().clips;
    clips.erase(std::remove(clips.begin(), clips.end(), clip), clips.end());
}

}  // namespace eng::audio
