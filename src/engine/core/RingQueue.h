#pragma once
// A first-in first-out queue on one buffer that doubles when full and never shrinks: a queue that takes
// and gives items all game long (pools' idle lists, waiting requests) stops allocating once it has been
// as long as it gets. (A std::deque used so allocates a block every few dozen pushes.) Items are
// default-constructible; a popped slot is reset to a default item, so it holds on to nothing.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class RingQueue {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        Iterator() = default;
        Iterator(const RingQueue* q, size_t i) : q_(q), i_(i) {}
        const T& operator*() const { return (*q_)[i_]; }
        const T* operator->() const { return &(*q_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        const RingQueue* q_ = nullptr;
        size_t i_ = 0;
    };

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    // Oldest first.
    T& operator[](size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    const T& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (count_ == slots_.size()) Grow();
        T& slot = slots_[(head_ + count_) % slots_.size()];
        slot = T(std::forward<Args>(args)...);
        ++count_;
        return slot;
    }
    void push_back(T item) { emplace_back(std::move(item)); }
    void pop_front() {
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    void clear() {
        while (count_ > 0) pop_front();
        head_ = 0;
    }

  private:
    void Grow() {
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move((*this)[i]);
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace eng
