/*
 * Runs scheduled work on one thread, earliest due time first. Schedule pushes onto a heap that Run
 * pops, sleeping on wake_ until the front item is due on the steady or virtual clock. Callers that
 * add work, move virtual time, switch clocks or stop signal wake_, and Run then looks at the heap
 * and clock afresh. One mutex guards this state but is released while work runs.
 */
#include "engine/platform/ads/TimedWorkQueue.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace eng::ads {
namespace {

// A throwing receiver must not take the SDK's thread (and the process) down with it.
void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Errorf("AdsSdk: a callback threw: {}", e.what());
    } catch (...) {
        Log::Error("AdsSdk: a callback threw a non-standard exception");
    }
}

}  // namespace

TimedWorkQueue::TimedWorkQueue() : thread_([this] { Run(); }) {}

TimedWorkQueue::~TimedWorkQueue() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

// The standard heap functions keep the greatest element in front, so ordering by "runs later" puts
// the earliest item there.
bool TimedWorkQueue::RunsLater(const Item& a, const Item& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.sequence > b.sequence;
}

TimedWorkQueue::Nanos TimedWorkQueue::ToNanos(double seconds) {
    constexpr double kMaxSeconds = 1e9;  // ~31 years: far beyond any delay, far inside int64 nanoseconds
    // Written as a negation so that NaN also gives 0, along with zero and negative delays.
    if (!(seconds > 0.0)) return 0;
    return static_cast<Nanos>(std::llround(std::min(seconds, kMaxSeconds) * 1e9));
}

TimedWorkQueue::Nanos TimedWorkQueue::RealNow() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
}

TimedWorkQueue::Nanos TimedWorkQueue::NowLocked() const {
    return virtualTime_ ? virtualNow_ : RealNow();
}

double TimedWorkQueue::Now() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(NowLocked()) / 1e9;
}

void TimedWorkQueue::UseVirtualTime(bool enabled) {
    std::lock_guard lock(mutex_);
    if (enabled == virtualTime_) return;
    // Due times are absolute on the clock in use, so they move by the difference between the
    // clocks. With the steady clock at 3 s, an item due at 5 s becomes due at virtual 2 s.
    const Nanos from = NowLocked();
    const Nanos to = enabled ? 0 : RealNow();
    for (Item& item : heap_) item.due += to - from;  // a uniform shift keeps the heap order
    virtualNow_ = 0;
    virtualTime_ = enabled;
    wake_.notify_all();
}

bool TimedWorkQueue::UsesVirtualTime() const {
    std::lock_guard lock(mutex_);
    return virtualTime_;
}

void TimedWorkQueue::AdvanceTime(double seconds) {
    std::lock_guard lock(mutex_);
    if (!virtualTime_) return;
    virtualNow_ += ToNanos(seconds);
    wake_.notify_all();
}

void TimedWorkQueue::Schedule(double delaySeconds, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    const Nanos due = NowLocked() + ToNanos(delaySeconds);
    heap_.push_back(Item{due, nextSequence_++, std::move(work)});
    std::push_heap(heap_.begin(), heap_.end(), RunsLater);
    wake_.notify_all();
}

bool TimedWorkQueue::IdleLocked() const {
    // A report still running counts as busy even while stopping: a Shutdown from inside a report must not
    // let a waiter read results before that report has returned.
    return !running_ && (stopping_ || heap_.empty() || heap_.front().due > NowLocked());
}

bool TimedWorkQueue::WaitForIdle(std::chrono::milliseconds timeout) {
    // The calling work itself keeps running_ true, so waiting here could only time out.
    if (IsWorkerThread()) return false;
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return IdleLocked(); });
}

void TimedWorkQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        heap_.clear();
        wake_.notify_all();
        idle_.notify_all();
    }
    // Joined after the lock is released, because the worker must retake mutex_ to see stopping_
    // and leave Run.
    if (!IsWorkerThread() && thread_.joinable()) thread_.join();
}

void TimedWorkQueue::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (heap_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        const Nanos due = heap_.front().due;
        if (due > NowLocked()) {
            idle_.notify_all();
            if (virtualTime_) {
                wake_.wait(lock);
            } else {
                const auto dueAt =
                    start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(due));
                wake_.wait_until(lock, dueAt);
            }
            // Start over rather than run the item: an earlier one may have arrived, the clock may
            // have been switched, or the wake may be spurious.
            continue;
        }
        std::pop_heap(heap_.begin(), heap_.end(), RunsLater);
        std::function<void()> work = std::move(heap_.back().work);
        heap_.pop_back();
        // Set before unlocking, so WaitForIdle can't take the popped item's absence from the heap
        // for idleness.
        running_ = true;
        lock.unlock();
        RunGuarded(work);
        work = nullptr;  // whatever it captured goes before the next item runs
        lock.lock();
        running_ = false;
    }
    // A Stop during running work signalled idle_ while running_ was still true, so waiters need
    // this second signal.
    idle_.notify_all();
}

}  // namespace eng::ads
