/*
 * Lines sit in a circle of slots: line i is at (head_ + i) % capacity_. Once count_ reaches
 * capacity_, a new line takes the slot at head_ and head_ moves on by one.
 */
#include "engine/platform/LogRing.h"

#include <algorithm>
#include <utility>

namespace eng {

LogRing::LogRing(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {
    FillSlots();
}

void LogRing::FillSlots() {
    slots_.reserve(capacity_);
    while (slots_.size() < capacity_) slots_.emplace_back().text.reserve(kLineBytes);
}

void LogRing::SetCapacity(size_t capacity) {
    capacity = std::max<size_t>(capacity, 1);
    if (capacity == capacity_) return;
    const size_t keep = std::min(count_, capacity);
    std::vector<ConsoleLine> kept;
    kept.reserve(keep);
    // Skips the oldest count_ - keep lines and lays the rest out from slot 0: 5 lines cut to 3
    // copy i = 2 to 4. The old head_ and capacity_ are needed here, so both change afterwards.
    for (size_t i = count_ - keep; i < count_; ++i)
        kept.push_back(std::move(slots_[(head_ + i) % capacity_]));
    slots_ = std::move(kept);
    capacity_ = capacity;
    head_ = 0;
    count_ = keep;
    FillSlots();
}

const ConsoleLine& LogRing::At(size_t index) const {
    return slots_[(head_ + index) % capacity_];
}

void LogRing::Push(LogLevel level, std::string& text) {
    size_t slot = 0;
    if (count_ < capacity_) {
        slot = (head_ + count_) % capacity_;
        ++count_;
    } else {
        slot = head_;  // the oldest line makes room
        head_ = (head_ + 1) % capacity_;
    }
    if (slot == slots_.size()) slots_.emplace_back();
    slots_[slot].level = level;
    slots_[slot].text.swap(text);
}

void LogRing::Clear() {
    head_ = 0;
    count_ = 0;  // slots keep their buffers for the lines to come
}

}  // namespace eng
