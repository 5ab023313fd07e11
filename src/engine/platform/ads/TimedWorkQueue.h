#pragma once
// The SDK's own worker: one thread that runs queued work when its due time comes, in due-time order
// (first scheduled first among equal times). Time is either the steady clock or a virtual clock that
// only AdvanceTime moves. Thread-safe; work runs without any of the queue's locks held, so it may
// schedule more work.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::ads {

class TimedWorkQueue {
  public:
    TimedWorkQueue();
    // Stop(): pending work is dropped and the thread joined.
    ~TimedWorkQueue();
    TimedWorkQueue(const TimedWorkQueue&) = delete;
    TimedWorkQueue& operator=(const TimedWorkQueue&) = delete;

    // Seconds on the clock in use: since the queue started, or since virtual time was switched on.
    double Now() const;
    // Switches clocks. The virtual clock starts at exactly 0 whenever it is switched on, so runs are
    // reproducible; pending work keeps its remaining delay.
    void UseVirtualTime(bool enabled);
    bool UsesVirtualTime() const;
    // Virtual clock only: moves it on by seconds (>= 0); work that falls due runs on the worker.
    void AdvanceTime(double seconds);

    // Runs work on the worker thread once delaySeconds (<= 0: at once) have passed. Ignored once stopped.
    void Schedule(double delaySeconds, std::function<void()> work);
    // Waits until no work is running and none is due now. False on time-out, or when called on the worker.
    bool WaitForIdle(std::chrono::milliseconds timeout);
    // Drops pending work and joins the thread; after it returns no work runs. From the worker itself it
    // only stops it (the join then happens in the destructor, which must run on another thread).
    void Stop();
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    // Whole nanoseconds, so virtual steps add up exactly (0.1 + 0.1 reaches a 0.2 s delay).
    using Nanos = int64_t;
    static Nanos ToNanos(double seconds);

    struct Item {
        Nanos due;
        uint64_t sequence;
        std::function<void()> work;
    };
    static bool RunsLater(const Item& a, const Item& b);
    Nanos NowLocked() const;
    Nanos RealNow() const;
    bool IdleLocked() const;
    void Run();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start_ = Clock::now();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // new work, time advanced, or stop
    std::condition_variable idle_;  // work finished or nothing due
    std::vector<Item> heap_;        // min-heap on (due, sequence)
    uint64_t nextSequence_ = 0;
    bool virtualTime_ = false;
    Nanos virtualNow_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts after everything above is ready
};

}  // namespace eng::ads
