#include "engine/core/Routine.h"

#include <deque>
#include <exception>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Log.h"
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
    uint32_t hostSlot = UINT32_MAX;  // host component
    uint32_t hostGeneration = 0;
    uint32_t hostObjectSlot = UINT32_MAX;
    WaitKind kind = WaitKind::None;
    uint64_t waitFrame = 0;
    uint64_t waitPass = 0;  // the pass counter when the wait began
    double wakeAt = 0;
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncOp> op;
    const AsyncOp* rawOp = nullptr;
};

namespace {

struct SchedulerState {
    std::deque<RoutineTask> tasks;  // slots, reused; a deque keeps references stable as it grows
    std::vector<uint32_t> freeSlots;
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
    if (host) {
        t.hostSlot = host->SlotIndex();
        t.hostGeneration = host->SlotGeneration();
        t.hostObjectSlot = host->GetSceneObject().SlotIndex();
    } else {
        t.hostSlot = UINT32_MAX;
        t.hostGeneration = 0;
        t.hostObjectSlot = UINT32_MAX;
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
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = s.tasks[i];
        if (t.inUse && t.hostSlot == host->SlotIndex() && t.hostGeneration == host->SlotGeneration())
            Finish(t);
    }
}

void RoutineScheduler::StopHostedByObject(const SceneObject* object) {
    auto& s = S();
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = s.tasks[i];
        if (t.inUse && t.hostObjectSlot == object->SlotIndex()) Finish(s.tasks[i]);
    }
}

void RoutineScheduler::RunUpdatePass(uint64_t frame, double scaledTime, double realTime) {
    auto& s = S();
    uint64_t pass = ++s.passCounter;
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = s.tasks[i];
        // Waits begun during this pass (or this frame) resume on a later frame at the earliest.
        if (!t.inUse || t.running || t.stopRequested || t.waitPass >= pass || t.waitFrame >= frame) continue;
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
        if (t.inUse && !t.running && !t.stopRequested && t.kind == WaitKind::EndOfFrame && t.waitPass < pass)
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
