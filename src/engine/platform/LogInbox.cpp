#include "engine/platform/LogInbox.h"

#include <algorithm>
#include <string>

namespace eng {

void LogInbox::Queue::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    if (count >= limit) {  // the oldest go; their slots move behind the kept ones for reuse
        const size_t drop = count - limit + 1;
        std::rotate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop),
                    lines.begin() + static_cast<std::ptrdiff_t>(count));
        count -= drop;
    }
    if (count == lines.size()) lines.emplace_back();
    lines[count].level = level;
    lines[count].text.assign(text);
    ++count;
    any.store(true, std::memory_order_release);
}

namespace {
constexpr size_t kLineBytes = 160;  // room every slot starts with

// Slots for `limit` lines, each with room for an ordinary one, so that queueing does not allocate.
void FillSlots(std::vector<ConsoleLine>& lines, size_t limit) {
    lines.reserve(limit);
    while (lines.size() < limit) lines.emplace_back().text.reserve(kLineBytes);
}
}  // namespace

LogInbox::LogInbox(size_t limit) : queue_(std::make_shared<Queue>()) {
    queue_->limit = std::max<size_t>(limit, 1);
    FillSlots(queue_->lines, queue_->limit);
    FillSlots(taking_, queue_->limit);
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
    FillSlots(queue_->lines, queue_->limit);
    FillSlots(taking_, queue_->limit);
}

size_t LogInbox::MoveInto(LogRing& ring) {
    if (!queue_->any.load(std::memory_order_acquire)) return 0;
    size_t moved = 0;
    {
        std::lock_guard lock(queue_->mutex);
        taking_.swap(queue_->lines);  // the queue goes on with the slots taken last time
        moved = queue_->count;
        queue_->count = 0;
        queue_->any.store(false, std::memory_order_relaxed);
    }
    for (size_t i = 0; i < moved; ++i) ring.Push(taking_[i].level, taking_[i].text);
    return moved;
}

void LogInbox::Clear() {
    std::lock_guard lock(queue_->mutex);
    queue_->count = 0;
    queue_->any.store(false, std::memory_order_relaxed);
}

}  // namespace eng
