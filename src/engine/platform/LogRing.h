#pragma once
// The debug console's lines: a bounded ring that keeps the newest `capacity` lines, oldest first.
// Every slot exists from the start with room for an ordinary line, and Push hands the caller a slot's
// buffer back, so lines of ordinary length never allocate; a longer one grows its buffer once.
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
    static constexpr size_t kLineBytes = 160;  // room every slot starts with
    void FillSlots();

    std::vector<ConsoleLine> slots_;  // capacity_ slots, reused
    size_t capacity_ = 1;
    size_t head_ = 0;  // slot of the oldest line
    size_t count_ = 0;
};

}  // namespace eng
