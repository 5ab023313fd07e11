#pragma once
// Routines: C++20 coroutines hosted by a component (or by the engine). A Routine is created unstarted;
// StartRoutine runs it synchronously up to its first wait. It stops, and its frame is destroyed, when
// its host object is deactivated or destroyed, or by StopRoutine.
//
// Lifetime rules: never make a capturing lambda a coroutine, never pass references to a coroutine
// (copy values or pass Refs): the frame outlives the caller.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include "engine/core/AsyncOp.h"
#include "engine/core/RoutineFramePool.h"

namespace eng {

struct RoutineTask;

class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> continuation;  // parent awaiting this one
        // Frames come from a pool: routines start and end with game events, which then ask the heap
        // for nothing once the pool has the frames the stage uses.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Free(frame, size);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await child` runs the child to completion inside the parent's task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsValid() const { return index != UINT32_MAX; }
};

// ---- awaitables (only inside a Routine) ----
enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Op };

struct WaitAwaiter {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncOp> op;
    const AsyncOp* rawOp = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter MakeWait(WaitKind kind, double seconds = 0) {
    WaitAwaiter w;
    w.kind = kind;
    w.seconds = seconds;
    return w;
}
// Scaled seconds; t <= 0 still resumes on a later frame.
inline WaitAwaiter Seconds(double t) {
    return MakeWait(WaitKind::Seconds, t);
}
inline WaitAwaiter RealSeconds(double t) {
    return MakeWait(WaitKind::RealSeconds, t);
}
inline WaitAwaiter NextFrame() {
    return MakeWait(WaitKind::NextFrame);
}
inline WaitAwaiter EndOfFrame() {
    return MakeWait(WaitKind::EndOfFrame);
}
inline WaitAwaiter Until(std::function<bool()> pred) {
    WaitAwaiter w = MakeWait(WaitKind::Until);
    w.predicate = std::move(pred);
    return w;
}
// Waits for an operation (asset request, HTTP, navmesh build) until IsDone(); the shared_ptr keeps it alive.
inline WaitAwaiter Await(std::shared_ptr<const AsyncOp> op) {
    WaitAwaiter w = MakeWait(WaitKind::Op);
    w.rawOp = op.get();
    w.op = std::move(op);
    return w;
}
template <class T>
inline WaitAwaiter operator co_await(const std::shared_ptr<T>& op) requires std::is_base_of_v<AsyncOp, T> {
    return Await(std::static_pointer_cast<const AsyncOp>(op));
}

// ---- scheduler ----
class RoutineScheduler {
  public:
    // A null host is the engine: its routines are never stopped by a host.
    static RoutineHandle Start(Routine routine, const class Component* host);
    static void Stop(RoutineHandle handle);
    static bool IsRunning(RoutineHandle handle);
    // Both cost the routines the host (or the object's components) has, not every routine.
    static void StopHostedBy(const class Component* host);
    static void StopHostedByObject(const class SceneObject* object);

    // Frame passes (Engine::Tick): time/frame/condition waits, then end-of-frame waits.
    static void RunUpdatePass(uint64_t frame, double scaledTime, double realTime);
    static void RunEndOfFramePass(uint64_t frame);
    static size_t ActiveCount();
    static void StopAll();

  private:
    static void Resume(RoutineTask& task);
    static void Finish(RoutineTask& task);
    static void UnlinkFromHost(RoutineTask& task);
    // A host being destroyed resumes none of its routines any more, from its Destroy call on.
    static bool HostGone(const RoutineTask& task);
    static void CollectHostedBy(const class Component& host);
    static void StopCollected(size_t from);
};

}  // namespace eng
