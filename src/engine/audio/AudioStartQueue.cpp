#include "engine/audio/AudioStartQueue.h"

#include <algorithm>
#include <vector>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

namespace eng::audio {

namespace {

constexpr size_t kExpectedWaiting = 8;  // music and a few long effects; reserved so a poll never grows it

class AudioStartModule final : public EngineModule {
  public:
    void OnPollEvents() override;
    void OnShutdown() override;
};

struct QueueState {
    std::vector<Ref<AudioSource>> waiting;
    AudioStartModule module;
};

QueueState& S() {
    static QueueState s;
    return s;
}

// Engine::AddModule ignores a module it has: asking each time holds no engine pointer that could outlive
// its engine.
void JoinFrame() {
    if (Engine* e = Engine::Instance()) e->AddModule(&S().module);
}

void AudioStartModule::OnPollEvents() {
    Engine* e = Engine::Instance();
    if (e && e->InBackground()) return;  // nothing starts playing while the game is away
    AudioStartQueue::Poll();
}

void AudioStartModule::OnShutdown() {
    AudioStartQueue::Clear();
    Audio::WaitForSyntheses();
}

}  // namespace

void AudioStartQueue::Poll() {
    auto& waiting = S().waiting;
    // Swap-and-pop keeps the walk allocation-free; the order of starts within one frame does not matter.
    for (size_t i = 0; i < waiting.size();) {
        AudioSource* source = waiting[i].Get();
        if (source && !source->StartChannelWhenReady()) {
            ++i;
            continue;
        }
        waiting[i] = waiting.back();
        waiting.pop_back();
    }
}

void AudioStartQueue::Add(AudioSource& source) {
    QueueState& s = S();
    JoinFrame();
    if (std::any_of(s.waiting.begin(), s.waiting.end(),
                    [&](const Ref<AudioSource>& r) { return r.Get() == &source; }))
        return;
    if (s.waiting.capacity() == 0) s.waiting.reserve(kExpectedWaiting);
    s.waiting.emplace_back(&source);
}

void AudioStartQueue::Remove(AudioSource& source) {
    auto& waiting = S().waiting;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](const Ref<AudioSource>& r) { return r.Get() == &source; }),
                  waiting.end());
}

void AudioStartQueue::Clear() {
    auto& waiting = S().waiting;
    // Taken out first: a source told to stop waiting removes itself from the list.
    std::vector<Ref<AudioSource>> dropped;
    dropped.swap(waiting);
    for (const Ref<AudioSource>& r : dropped)
        if (AudioSource* source = r.Get()) source->ForgetPendingStart();
}

int AudioStartQueue::Waiting() {
    return static_cast<int>(S().waiting.size());
}

}  // namespace eng::audio
