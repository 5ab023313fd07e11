/*
 * Runs the game frame by frame and keeps the registry of components that the passes walk. Tick
 * advances the clocks, then calls modules, starts, fixed steps, Update, routines, timers and
 * LateUpdate in a set order and ends with the queued destroys. The pass lists and the start queue
 * refer to components by their index in components_. Unregister leaves a null in the slot, and
 * CompactRegistry closes the gaps and renumbers the lists outside the passes, so an index stays
 * valid while a pass runs.
 */
#include "engine/core/Engine.h"

#include <SDL.h>
#include <algorithm>
#include <functional>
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
    for (auto* list : {&fixedUpdateList_, &updateList_, &lateUpdateList_, &startQueue_, &startDeferred_})
        list->reserve(1024);
    destroyQueue_.reserve(256);
    destroyScratch_.reserve(256);
    realStartCounter_ = lastCounter_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
    // The world goes first, while the modules are still listed, so they still get the notices that
    // destroying it sends.
    DestroyWorld();
    ForEachModule([&](EngineModule& m) { m.OnShutdown(); });
    // A newer engine may have taken the pointer over; clearing it then would hide that one from
    // Instance().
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

namespace {

constexpr uint32_t kGone = UINT32_MAX;

// Keeps the entries of components still registered, at their new index; order is kept.
void RemapIndices(std::vector<uint32_t>& list, const std::vector<uint32_t>& remap) {
    // Writing in place works because w cannot pass the read position. New indices rise in the same
    // order as the old, so an ascending list stays ascending.
    size_t w = 0;
    for (uint32_t index : list)
        if (remap[index] != kGone) list[w++] = remap[index];
    list.resize(w);
}

}  // namespace

size_t Engine::WalkedBy(Pass pass) const {
    size_t n = 0;
    auto live = [&](const std::vector<uint32_t>& list) {
        for (uint32_t index : list)
            if (components_[index]) ++n;
    };
    switch (pass) {
        case kStartPass:
            for (const Component* c : components_)
                if (c && c->passes_ != 0) ++n;
            break;
        case kFixedUpdatePass:
            live(fixedUpdateList_);
            break;
        case kUpdatePass:
            live(updateList_);
            break;
        case kLateUpdatePass:
            live(lateUpdateList_);
            break;
    }
    return n;
}

void Engine::Register(Component* component) {
    const auto index = static_cast<uint32_t>(components_.size());
    component->registryIndex_ = static_cast<int>(index);
    components_.push_back(component);
    component->passes_ = component->OverriddenPasses();
    if (component->passes_ & kFixedUpdatePass) fixedUpdateList_.push_back(index);
    if (component->passes_ & kUpdatePass) updateList_.push_back(index);
    if (component->passes_ & kLateUpdatePass) lateUpdateList_.push_back(index);
}

// The component must be registered: an index of -1 would become the largest uint32_t, which
// RunStarts takes for a late arrival and leaves queued. std::greater makes the heap yield the
// lowest index first.
void Engine::QueueStart(Component& component) {
    component.startQueued_ = true;
    startQueue_.push_back(static_cast<uint32_t>(component.registryIndex_));
    std::push_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
}

void Engine::Unregister(Component* component) {
    int i = component->registryIndex_;
    if (i >= 0 && static_cast<size_t>(i) < components_.size() &&
        components_[static_cast<size_t>(i)] == component) {
        // Cleared, not erased: erasing would shift later components away from the indices that the
        // lists and a running pass hold.
        components_[static_cast<size_t>(i)] = nullptr;
        ++nullEntries_;
    }
    component->registryIndex_ = -1;
}

void Engine::CompactRegistry() {
    if (nullEntries_ == 0 || passDepth_ > 0) return;
    // Example: slots A, null, C give remap_ 0, kGone, 1. C moves to slot 1, and an update list of
    // 0, 1, 2 becomes 0, 1.
    remap_.resize(components_.size());
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) {
            remap_[r] = kGone;
            continue;
        }
        remap_[r] = static_cast<uint32_t>(w);
        c->registryIndex_ = static_cast<int>(w);
        components_[w++] = c;
    }
    components_.resize(w);
    nullEntries_ = 0;
    for (auto* list : {&fixedUpdateList_, &updateList_, &lateUpdateList_, &startQueue_})
        RemapIndices(*list, remap_);
    // Dropping entries shifts the rest to other parents, which can break the heap order: 1, 5, 2,
    // 6, 7, 3 is a valid heap, but without the 2 the 3 ends up below the 5.
    std::make_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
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
    // The size is read again on each round, so unlike RunPass this also reaches components
    // registered by a callback. The raised passDepth_ keeps the slots from moving meanwhile.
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
    // As a walk over the registry in order would: what was registered during the pass waits for the
    // next one, and so does what became ready behind the walk's position.
    ++passDepth_;
    const size_t n = components_.size();
    size_t position = 0;
    startDeferred_.clear();
    while (!startQueue_.empty()) {
        std::pop_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
        const uint32_t index = startQueue_.back();
        if (index >= n) {  // this one and the rest came during this pass: they stay queued
            std::push_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
            break;
        }
        startQueue_.pop_back();
        Component* c = components_[index];
        if (!c) continue;  // freed
        if (c->started_ || !c->enableDelivered_ || c->IsDestroying()) {
            c->startQueued_ = false;  // queued again at its next OnEnable
            continue;
        }
        // Example: the Start of component 5 enables 2 and 8, both registered before the pass. 2 is
        // popped next, lies behind position 5 and waits for the next pass; 8 still starts in this
        // one. A component under an inactive object also waits.
        if (index < position || !c->owner_->ActiveInHierarchy()) {
            startDeferred_.push_back(index);
            continue;
        }
        position = index;
        // The flags change before Start runs, so if Start gets its own component queued again, the
        // loop finds it started and drops the entry.
        c->startQueued_ = false;
        c->started_ = true;
        c->Start();
    }
    // Put back after the loop: inside it, a deferred index would be popped again at once and the
    // loop would not end.
    for (uint32_t index : startDeferred_) {
        startQueue_.push_back(index);
        std::push_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
    }
    --passDepth_;
}

void Engine::RunPass(const std::vector<uint32_t>& list, void (Component::*pass)()) {
    ++passDepth_;
    // By index, up to the size at the start: a component registered during the pass is not walked.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Tested right before the call, since an earlier callback in this pass may have disabled,
        // deactivated or freed the component.
        Component* c = components_[list[i]];
        if (c && c->started_ && c->enableDelivered_ && !c->IsDestroying() && c->owner_->ActiveInHierarchy())
            (c->*pass)();
    }
    --passDepth_;
}

void Engine::RunFixedSteps(float scaledDt) {
    // Leftover time carries over. With a step of 0.02, a frame of 0.05 runs two steps and keeps
    // 0.01; another 0.05 makes 0.06 and runs three.
    fixedAccumulator_ += scaledDt;
    const double step = Time::FixedDeltaTime();
    auto& t = Time::S();
    // The tolerance counts a sum that rounding left just below a full step; the remainder may then
    // be slightly negative. The step must be above zero for the loop to end.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        t.inFixedStep = true;
        RunPass(fixedUpdateList_, &Component::FixedUpdate);
        ForEachModule([&](EngineModule& m) { m.OnFixedStep(Time::FixedDeltaTime()); });
        t.inFixedStep = false;
    }
}

void Engine::RunDestroys() {
    // Destroy callbacks may destroy more: loop until the queue stays empty. Entries are Refs, so a
    // child queued with its parent is simply gone by the time it comes up.
    while (!destroyQueue_.empty()) {
        // The queue is swapped out before the walk because callbacks may call QueueDestroy, and
        // growing the vector being walked would invalidate the loop. New entries are taken on the
        // next round.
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
    // The cap applies before the scale: with a maximum of 0.3 and a timeScale of 2, a frame of one
    // second gives a deltaTime of 0.6, while unscaledDeltaTime stays 1.0. The cap also limits how
    // many fixed steps a long frame causes.
    t.deltaTime = static_cast<float>(std::min<double>(unscaled, Time::MaximumDeltaTime()) * t.timeScale);
    t.time += t.deltaTime;
    t.unscaledTime += unscaled;
    // With the real clock this counts from the engine's construction, so it includes time spent in
    // the background, which unscaledTime leaves out.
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
    // Starts run first, so a component enabled while events or scene loads were handled gets Start
    // before its first FixedUpdate.
    RunFixedSteps(t.deltaTime);

    // 3. UI events
    ForEachModule([&](EngineModule& m) { m.OnUIEvents(); });

    // 4. Update, routines, tweens and timers
    RunStarts();
    // The second start pass serves components enabled during the fixed steps or UI events. One
    // enabled from Update onwards waits for the next frame.
    RunPass(updateList_, &Component::Update);
    RoutineScheduler::RunUpdatePass(frame, t.time, t.realtime);
    ForEachModule([&](EngineModule& m) { m.OnAfterUpdate(t.deltaTime, t.unscaledDeltaTime); });
    rx::Timers::Advance(t.deltaTime, t.unscaledDeltaTime);

    // 5. LateUpdate, render, end of frame
    RunPass(lateUpdateList_, &Component::LateUpdate);
    if (options_.graphics) ForEachModule([&](EngineModule& m) { m.OnRender(); });
    RoutineScheduler::RunEndOfFramePass(frame);

    // 6. deferred destroys
    RunDestroys();
    CompactRegistry();
}

}  // namespace eng
