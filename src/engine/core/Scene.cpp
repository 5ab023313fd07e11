/*
 * Replaces the active scene with a requested one on a later frame, while a second, persistent
 * scene outlives the swap. LoadScene only queues a request; ProcessPendingLoads handles just the
 * front one, fixing its ready frame, waiting for the ready check, then emptying the old scene and
 * calling the builder. Both scenes, the queue and the hooks share one state object.
 */
#include "engine/core/Scene.h"

#include <deque>
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

namespace {

struct PendingLoad {
    std::string address;
    std::function<void(bool)> onLoaded;
    uint64_t readyFrame = 0;
    bool scheduled = false;
};

struct SceneState {
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", true);
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", false);
    std::deque<PendingLoad> pending;
    SceneManager::SceneBuilder builder;
    SceneManager::LatencySource latency;
    SceneManager::ReadyCheck ready;
};

SceneState& S() {
    static SceneState s;
    return s;
}

}  // namespace

void SceneManager::SetBuilder(SceneBuilder builder) {
    S().builder = std::move(builder);
}
void SceneManager::SetReadyCheck(ReadyCheck ready) {
    S().ready = std::move(ready);
}

void SceneManager::SetLatencySource(LatencySource latency) {
    S().latency = std::move(latency);
}

void SceneManager::LoadScene(std::string address, std::function<void(bool)> onLoaded) {
    S().pending.push_back({std::move(address), std::move(onLoaded)});
}

bool SceneManager::IsLoading() {
    return !S().pending.empty();
}

Scene& SceneManager::ActiveScene() {
    return *S().active;
}
Scene& SceneManager::PersistentScene() {
    return *S().persistent;
}

void SceneManager::ForEachRoot(const std::function<void(SceneObject&)>& fn) {
    auto& s = S();
    // Index loops: a visitor may create objects.
    for (size_t i = 0; i < s.active->roots_.size(); ++i) fn(*s.active->roots_[i]);
    for (size_t i = 0; i < s.persistent->roots_.size(); ++i) fn(*s.persistent->roots_[i]);
}

void SceneManager::ProcessPendingLoads(uint64_t frame) {
    auto& s = S();
    if (s.pending.empty()) return;
    PendingLoad& front = s.pending.front();
    if (!front.scheduled) {
        int latency = s.latency ? s.latency() : 1;
        // Values below 1 count as 1. A latency of 3 first seen in frame 10 gives 10 + 3 - 1 = 12.
        front.readyFrame = frame + static_cast<uint64_t>(latency < 1 ? 1 : latency) - 1;
        front.scheduled = true;
        // A request made during frame F is first seen at step 1 of F+1: latency 1 completes there.
    }
    if (frame < front.readyFrame) return;
    // A false answer leaves the request at the front, so the loads queued behind it wait too.
    if (s.ready && !s.ready(front.address)) return;
    // Popped before the builder and onLoaded run, so IsLoading no longer counts this load inside
    // them; front dangles after the pop.
    PendingLoad load = std::move(front);
    s.pending.pop_front();

    // Unload: every object of the active scene is disabled and destroyed now; persistent ones stay.
    std::unique_ptr<Scene> old = std::move(s.active);
    // Installed before the old objects go, so a root created by one of their callbacks lands in
    // the new scene, not in the list being emptied.
    s.active = std::make_unique<Scene>(load.address, false);
    while (!old->roots_.empty()) old->roots_.back()->DestroyNow();
    old.reset();

    bool ok = false;
    std::string error;
    if (!s.builder) {
        error = "no scene builder registered";
    } else {
        ok = s.builder(load.address, &error);
    }
    if (!ok) Log::Errorf("scene '{}' failed to load: {}", load.address, error);
    // Also called after a failure, with false; the old scene is gone by then.
    if (load.onLoaded) load.onLoaded(ok);
}

// Queued loads are dropped without calling onLoaded. The hooks and the persistent Scene itself
// stay.
void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    while (!s.active->roots_.empty()) s.active->roots_.back()->DestroyNow();
    while (!s.persistent->roots_.empty()) s.persistent->roots_.back()->DestroyNow();
    s.active = std::make_unique<Scene>("Untitled", false);
}

}  // namespace eng
