#include "engine/core/MainThread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

using Action = std::function<void()>;

struct Queue {
    std::mutex mutex;
    std::vector<Action> pending;  // guarded by mutex
    // Frame thread only. Swapped with `pending` each drain, so both vectors keep their capacity and a
    // steady frame allocates nothing.
    std::vector<Action> running;
    bool draining = false;  // frame thread only; an action that calls Drain must not re-enter the batch
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

std::atomic<std::thread::id> gMainThreadId{};

void RunGuarded(Action& action) {
    // One faulty action must not drop the rest of the batch (nor run it twice at the next drain).
    try {
        action();
    } catch (const std::exception& e) {
        Log::Errorf("MainThread: a posted action threw: {}", e.what());
    } catch (...) {
        Log::Error("MainThread: a posted action threw a non-standard exception");
    }
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(std::move(action));
}

int MainThread::Drain() {
    Queue& queue = TheQueue();
    if (queue.draining) return 0;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.pending.empty()) return 0;
        queue.pending.swap(queue.running);
    }
    queue.draining = true;
    for (Action& action : queue.running) RunGuarded(action);
    const int ran = static_cast<int>(queue.running.size());
    queue.running.clear();  // keeps capacity
    queue.draining = false;
    return ran;
}

bool MainThread::IsMainThread() {
    return gMainThreadId.load() == std::this_thread::get_id();
}

void MainThread::MarkCurrentThread() {
    gMainThreadId.store(std::this_thread::get_id());
}

}  // namespace eng
