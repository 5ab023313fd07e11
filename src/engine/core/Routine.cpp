#include "engine/core/Routine.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {

struct RoutineTask {
    Routine::Handle root;
    Routine::Handle current;  // innermost suspended frame
    uint32_t index = 0;
    uint32_t generation = 1;
    bool inUse = false;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    // The host component (null: engine-hosted). A host stops its routines before it is freed, so the
    // pointer never outlives it. Its tasks form a list, newest first, so that stopping them does not
    // scan every task.
    Component* host = nullptr;
    uint32_t prevOfHost = UINT32_MAX;
    uint32_t nextOfHost = UINT32_MAX;
    WaitKind kind = WaitKind::None;
    uint64_t waitFrame = 0;
    uint64_t waitPass = 0;  // the pass counter when the wait began
    double wakeAt = 0;
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncOp> op;
    const AsyncOp* rawOp = nullptr;
};

namespace {

constexpr uint32_t kNoTask = UINT32_MAX;

struct SchedulerState {
    std::deque<RoutineTask> tasks;  // slots, reused; a deque keeps references stable as it grows
    std::vector<uint32_t> freeSlots;
    // Handles of the tasks being stopped by host, in slot order. Stopping one may stop more (a frame's
    // locals run their destructors): each call works on its own stretch at the end and removes it after.
    std::vector<RoutineHandle> stopping;
    size_t active = 0;
    uint64_t passCounter = 1;  // bumped at the start of every pass
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task) task->current = handle_;
    return handle_;  // run the child now, synchronously
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // The exception ends the whole task: the parents cannot continue meaningfully.
    if (task) task->stopRequested = true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return;  // awaited outside a started routine: never resumes (and is destroyed with its owner)
    task->current = h;
    task->kind = kind;
    task->waitFrame = Time::FrameCount();
    task->waitPass = S().passCounter;
    switch (kind) {
        case WaitKind::Seconds:
            task->wakeAt = Time::TimeSinceStart() + seconds;
            break;
        case WaitKind::RealSeconds:
            task->wakeAt = Time::RealtimeSinceStartup() + seconds;
            break;
        case WaitKind::Until:
            task->predicate = std::move(predicate);
            break;
        case WaitKind::Op:
            task->op = std::move(op);
            task->rawOp = rawOp;
            break;
        default:
            break;
    }
}

// ---- scheduler ----

void RoutineScheduler::UnlinkFromHost(RoutineTask& task) {
    auto& s = S();
    if (!task.host) return;
    if (task.prevOfHost != kNoTask)
        s.tasks[task.prevOfHost].nextOfHost = task.nextOfHost;
    else
        task.host->firstRoutine_ = task.nextOfHost;
    if (task.nextOfHost != kNoTask) s.tasks[task.nextOfHost].prevOfHost = task.prevOfHost;
    task.host = nullptr;
    task.prevOfHost = task.nextOfHost = kNoTask;
}

bool RoutineScheduler::HostGone(const RoutineTask& task) {
    return task.host && task.host->IsDestroying();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* host) {
    if (!routine.Valid()) return {};
    auto& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.tasks.size());
        s.tasks.emplace_back();
    }
    RoutineTask& t = s.tasks[index];
    t.index = index;
    t.inUse = true;
    t.done = t.stopRequested = t.running = false;
    t.root = routine.Release();
    t.current = t.root;
    t.root.promise().task = &t;
    t.kind = WaitKind::None;
    t.host = const_cast<Component*>(host);
    t.prevOfHost = t.nextOfHost = kNoTask;
    if (t.host) {
        t.nextOfHost = t.host->firstRoutine_;
        if (t.nextOfHost != kNoTask) s.tasks[t.nextOfHost].prevOfHost = index;
        t.host->firstRoutine_ = index;
    }
    ++s.active;
    RoutineHandle handle{index, t.generation};
    Resume(t);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    task.kind = WaitKind::None;
    task.predicate = nullptr;
    task.op.reset();
    task.rawOp = nullptr;
    task.current.resume();
    task.running = false;
    if (task.done || task.stopRequested) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    auto& s = S();
    if (!task.inUse) return;
    if (task.running) {  // stopping itself: finish once it suspends
        task.stopRequested = true;
        return;
    }
    Routine::Handle root = task.root;
    task.inUse = false;
    task.root = {};
    task.current = {};
    task.predicate = nullptr;
    task.op.reset();
    task.rawOp = nullptr;
    task.kind = WaitKind::None;
    UnlinkFromHost(task);
    ++task.generation;
    if (task.generation == 0) task.generation = 1;
    uint32_t index = task.index;
    --s.active;
    // Destroying the frame runs destructors of its locals, which may start or stop routines:
    // the slot is released first so those calls see consistent state.
    if (root) root.destroy();
    s.freeSlots.push_back(index);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto& s = S();
    if (handle.index >= s.tasks.size()) return;
    RoutineTask& t = s.tasks[handle.index];
    if (!t.inUse || t.generation != handle.generation) return;
    Finish(s.tasks[handle.index]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    auto& s = S();
    if (handle.index >= s.tasks.size()) return false;
    const RoutineTask& t = s.tasks[handle.index];
    return t.inUse && t.generation == handle.generation && !t.stopRequested;
}

void RoutineScheduler::StopHostedBy(const Component* host) {
    auto& s = S();
    const size_t from = s.stopping.size();
    CollectHostedBy(*host);
    StopCollected(from);
}

void RoutineScheduler::StopHostedByObject(const SceneObject* object) {
    auto& s = S();
    const size_t from = s.stopping.size();
    for (const auto& c : object->Components()) CollectHostedBy(*c);
    StopCollected(from);
}

void RoutineScheduler::CollectHostedBy(const Component& host) {
    auto& s = S();
    for (uint32_t i = host.firstRoutine_; i != kNoTask; i = s.tasks[i].nextOfHost)
        s.stopping.push_back({i, s.tasks[i].generation});
}

void RoutineScheduler::StopCollected(size_t from) {
    auto& s = S();
    // In slot order, as a scan of every task would stop them.
    std::sort(s.stopping.begin() + static_cast<std::ptrdiff_t>(from), s.stopping.end(),
              [](const RoutineHandle& a, const RoutineHandle& b) { return a.index < b.index; });
    // By index: a nested call appends its own stretch (and may reallocate) and removes it again.
    const size_t to = s.stopping.size();
    for (size_t k = from; k < to; ++k) Stop(s.stopping[k]);
    s.stopping.resize(from);
}

void RoutineScheduler::RunUpdatePass(uint64_t frame, double scaledTime, double realTime) {
    auto& s = S();
    uint64_t pass = ++s.passCounter;
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = s.tasks[i];
        // Waits begun during this pass (or this frame) resume on a later frame at the earliest.
        if (!t.inUse || t.running || t.stopRequested || t.waitPass >= pass || t.waitFrame >= frame ||
            HostGone(t))
            continue;
        bool ready = false;
        switch (t.kind) {
            case WaitKind::Seconds:
                ready = scaledTime >= t.wakeAt;
                break;
            case WaitKind::RealSeconds:
                ready = realTime >= t.wakeAt;
                break;
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Op:
                ready = !t.rawOp || t.rawOp->IsDone();
                break;
            case WaitKind::Until: {
                uint32_t gen = t.generation;
                ready = !t.predicate || t.predicate();
                // The predicate may have stopped this very task.
                if (!t.inUse || t.generation != gen || t.stopRequested) ready = false;
                break;
            }
            default:
                break;
        }
        if (ready) Resume(t);
    }
}

void RoutineScheduler::RunEndOfFramePass(uint64_t /*frame*/) {
    auto& s = S();
    uint64_t pass = ++s.passCounter;
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = s.tasks[i];
        if (t.inUse && !t.running && !t.stopRequested && t.kind == WaitKind::EndOfFrame &&
            t.waitPass < pass && !HostGone(t))
            Resume(t);
    }
}

size_t RoutineScheduler::ActiveCount() {
    return S().active;
}

void RoutineScheduler::StopAll() {
    auto& s = S();
    for (size_t i = 0; i < s.tasks.size(); ++i)
        if (s.tasks[i].inUse) Finish(s.tasks[i]);
}

}  // namespace eng
