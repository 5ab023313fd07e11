#include "engine/platform/LogInbox.h"

#include <algorithm>
#include <string>

namespace eng {

void LogInbox::Queue::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    if (lines.size() >= limit)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - limit + 1));
    lines.push_back({level, std::string(text)});
    any.store(true, std::memory_order_release);
}

LogInbox::LogInbox(size_t limit) : queue_(std::make_shared<Queue>()) {
    queue_->limit = std::max<size_t>(limit, 1);
    // Runs on whichever thread logs, under the log's lock: it only queues (and must not log).
    sinkId_ =
        Log::AddSink([queue = queue_](LogLevel level, std::string_view text) { queue->Add(level, text); });
}

LogInbox::~LogInbox() {
    Log::RemoveSink(sinkId_);
}

void LogInbox::SetLimit(size_t limit) {
    std::lock_guard lock(queue_->mutex);
    queue_->limit = std::max<size_t>(limit, 1);
}

size_t LogInbox::MoveInto(LogRing& ring) {
    if (!queue_->any.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(queue_->mutex);
        taking_.swap(queue_->lines);
        queue_->any.store(false, std::memory_order_relaxed);
    }
    for (ConsoleLine& line : taking_) ring.Push(line.level, line.text);
    const size_t moved = taking_.size();
    taking_.clear();
    return moved;
}

void LogInbox::Clear() {
    std::lock_guard lock(queue_->mutex);
    queue_->lines.clear();
    queue_->any.store(false, std::memory_order_relaxed);
}

}  // namespace eng
