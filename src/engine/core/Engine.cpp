#include "engine/core/Engine.h"

#include <SDL.h>
#include <algorithm>
#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Timers.h"

namespace eng {

namespace {
Engine* g_engine = nullptr;
}

Engine* Engine::Instance() {
    return g_engine;
}

Engine::Engine(Options options) : options_(options) {
    if (g_engine) Log::Error("a second Engine was created; the first one is replaced");
    g_engine = this;
    Time::S() = {};
    rx::Timers::ResetForTests();  // timers of a previous engine (an earlier test) must not fire here
    MainThread::MarkCurrentThread();
    components_.reserve(4096);
    destroyQueue_.reserve(256);
    destroyScratch_.reserve(256);
    realStartCounter_ = lastCounter_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
    DestroyWorld();
    ForEachModule([&](EngineModule& m) { m.OnShutdown(); });
    if (g_engine == this) g_engine = nullptr;
}

void Engine::DestroyWorld() {
    RoutineScheduler::StopAll();
    SceneManager::Reset();
    RoutineScheduler::StopAll();  // routines started by OnDisable/OnDestroy
    destroyQueue_.clear();
    CompactRegistry();
}

void Engine::AddModule(EngineModule* module) {
    if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(std::move(routine), nullptr);
}

void Engine::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    handle = {};
}

void Engine::Register(Component* component) {
    component->registryIndex_ = static_cast<int>(components_.size());
    components_.push_back(component);
}

void Engine::Unregister(Component* component) {
    int i = component->registryIndex_;
    if (i >= 0 && static_cast<size_t>(i) < components_.size() &&
        components_[static_cast<size_t>(i)] == component) {
        components_[static_cast<size_t>(i)] = nullptr;
        ++nullEntries_;
    }
    component->registryIndex_ = -1;
}

void Engine::CompactRegistry() {
    if (nullEntries_ == 0 || passDepth_ > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        c->registryIndex_ = static_cast<int>(w);
        components_[w++] = c;
    }
    components_.resize(w);
    nullEntries_ = 0;
}

void Engine::QueueDestroy(Object* target) {
    if (auto* o = dynamic_cast<SceneObject*>(target))
        destroyQueue_.push_back({Ref<SceneObject>(o), {}});
    else if (auto* c = dynamic_cast<Component*>(target))
        destroyQueue_.push_back({{}, Ref<Component>(c)});
}

void Engine::NotifyDeactivated(SceneObject& object) {
    ForEachModule([&](EngineModule& m) { m.OnObjectDeactivated(object); });
}

void Engine::NotifyComponentRemoved(Component& component) {
    ForEachModule([&](EngineModule& m) { m.OnComponentRemoved(component); });
}

void Engine::SetInBackground(bool background) {
    if (inBackground_ == background) return;
    inBackground_ = background;
    ++passDepth_;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->IsDestroying() && c->owner_->ActiveInHierarchy())
            c->OnApplicationPause(background);
    }
    --passDepth_;
    if (!background) lastCounter_ = SDL_GetPerformanceCounter();  // the time away is not a frame
}

void Engine::Quit(std::string_view reason) {
    if (quitRequested_) return;
    Log::Infof("Quitting ({}): going to the background first", reason);
    SetInBackground(true);
    RequestQuit();
}

void Engine::RunStarts() {
    ++passDepth_;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->enableDelivered_ && !c->IsDestroying() &&
            c->owner_->ActiveInHierarchy()) {
            c->started_ = true;
            c->Start();
        }
    }
    --passDepth_;
}

#define OTTER_FOR_EACH_LIVE_COMPONENT(call)                                          \
    do {                                                                             \
        ++passDepth_;                                                                \
        size_t n_ = components_.size();                                              \
        for (size_t i_ = 0; i_ < n_; ++i_) {                                         \
            Component* c_ = components_[i_];                                         \
            if (c_ && c_->started_ && c_->enableDelivered_ && !c_->IsDestroying() && \
                c_->owner_->ActiveInHierarchy())                                     \
                c_->call();                                                          \
        }                                                                            \
        --passDepth_;                                                                \
    } while (0)

void Engine::RunFixedSteps(float scaledDt) {
    fixedAccumulator_ += scaledDt;
    const double step = Time::FixedDeltaTime();
    auto& t = Time::S();
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        t.inFixedStep = true;
        OTTER_FOR_EACH_LIVE_COMPONENT(FixedUpdate);
        ForEachModule([&](EngineModule& m) { m.OnFixedStep(Time::FixedDeltaTime()); });
        t.inFixedStep = false;
    }
}

void Engine::RunDestroys() {
    // Destroy callbacks may destroy more: loop until the queue stays empty. Entries are Refs, so a
    // child queued with its parent is simply gone by the time it comes up.
    while (!destroyQueue_.empty()) {
        destroyScratch_.clear();
        std::swap(destroyScratch_, destroyQueue_);
        for (DestroyEntry& entry : destroyScratch_) {
            if (SceneObject* o = entry.object.Get()) {
                o->DestroyNow();
            } else if (Component* c = entry.component.Get()) {
                c->RunDestroyCallbacks();
                auto& list = c->owner_->components_;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void Engine::Tick(double dt) {
    auto& t = Time::S();
    uint64_t now = SDL_GetPerformanceCounter();
    double measured =
        static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (inBackground_) {
        ForEachModule([&](EngineModule& m) { m.OnPollEvents(); });  // only to notice the return
        return;
    }
    double unscaled = options_.virtualClock ? dt : measured;
    if (unscaled < 0) unscaled = 0;

    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(std::min<double>(unscaled, Time::MaximumDeltaTime()) * t.timeScale);
    t.time += t.deltaTime;
    t.unscaledTime += unscaled;
    t.realtime = options_.virtualClock ? t.realtime + unscaled
                                       : static_cast<double>(now - realStartCounter_) /
                                             static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t frame = t.frameCount;

    // 1. platform events, posted actions, polled services, scene loads
    ForEachModule([&](EngineModule& m) { m.OnPollEvents(); });
    MainThread::Drain();
    SceneManager::ProcessPendingLoads(frame);
    if (inBackground_) return;  // an event sent the app away: this frame does not run

    // 2. fixed steps
    RunStarts();
    RunFixedSteps(t.deltaTime);

    // 3. UI events
    ForEachModule([&](EngineModule& m) { m.OnUIEvents(); });

    // 4. Update, routines, tweens and timers
    RunStarts();
    OTTER_FOR_EACH_LIVE_COMPONENT(Update);
    RoutineScheduler::RunUpdatePass(frame, t.time, t.realtime);
    ForEachModule([&](EngineModule& m) { m.OnAfterUpdate(t.deltaTime, t.unscaledDeltaTime); });
    rx::Timers::Advance(t.deltaTime, t.unscaledDeltaTime);

    // 5. LateUpdate, render, end of frame
    OTTER_FOR_EACH_LIVE_COMPONENT(LateUpdate);
    if (options_.graphics) ForEachModule([&](EngineModule& m) { m.OnRender(); });
    RoutineScheduler::RunEndOfFramePass(frame);

    // 6. deferred destroys
    RunDestroys();
    CompactRegistry();
}

}  // namespace eng
#undef OTTER_FOR_EACH_LIVE_COMPONENT
