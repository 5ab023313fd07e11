#pragma once
// The debug console's lines: a bounded ring that keeps the newest `capacity` lines, oldest first.
// Slots are reused, so once the ring is full and its strings have grown, adding lines stops allocating.
// Not thread-safe (the frame loop owns it; LogInbox brings lines from other threads).
#include <cstddef>
#include <string>
#include <vector>
#include "engine/core/Log.h"

namespace eng {

struct ConsoleLine {
    LogLevel level = LogLevel::Log;
    std::string text;  // UTF-8, as logged
};

class LogRing {
  public:
    explicit LogRing(size_t capacity);

    size_t Capacity() const { return capacity_; }
    // Keeps the newest lines that fit; at least 1.
    void SetCapacity(size_t capacity);
    size_t Count() const { return count_; }
    // 0 = oldest, Count() - 1 = newest.
    const ConsoleLine& At(size_t index) const;

    // Takes the text's buffer (the caller's string gets the dropped line's old buffer back).
    void Push(LogLevel level, std::string& text);
    void Clear();

  private:
    std::vector<ConsoleLine> slots_;  // grows to capacity_, then reused
    size_t capacity_ = 1;
    size_t head_ = 0;  // slot of the oldest line
    size_t count_ = 0;
};

}  // namespace eng
