#pragma once
// Collects eng::Log lines from any thread for the frame loop: a log sink queues each line under its own
// lock, and the frame thread moves the queue into a LogRing once a frame. The queue keeps at most
// `limit` lines (the oldest are dropped), so a frame loop that stalls does not grow it without bound.
// Line slots and their strings are reused (the ring hands back the buffers it drops), so a steady
// trickle of lines stops allocating once the buffers have grown.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>
#include "engine/platform/LogRing.h"

namespace eng {

class LogInbox {
  public:
    explicit LogInbox(size_t limit);
    ~LogInbox();  // removes the sink
    LogInbox(const LogInbox&) = delete;
    LogInbox& operator=(const LogInbox&) = delete;

    void SetLimit(size_t limit);
    // Frame thread: moves every queued line into `ring`, in logging order. Returns how many moved;
    // nothing is locked or allocated when none is queued.
    size_t MoveInto(LogRing& ring);
    // Drops the queued lines.
    void Clear();

  private:
    struct Queue {
        std::mutex mutex;
        std::vector<ConsoleLine> lines;  // guarded by mutex; the first `count` are queued, the rest spare
        size_t count = 0;                // guarded by mutex
        size_t limit = 1;                // guarded by mutex
        std::atomic<bool> any{false};
        void Add(LogLevel level, std::string_view text);
    };

    // Shared with the sink, which the log may still be calling while this inbox goes away.
    std::shared_ptr<Queue> queue_;
    std::vector<ConsoleLine> taking_;  // frame thread: swapped with the queue's lines
    int sinkId_ = -1;
};

}  // namespace eng
