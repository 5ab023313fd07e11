#pragma once
// Orders the notifications of a collection or dictionary. A change made from inside one of its
// callbacks is applied at once, but its notification waits until the notification being delivered
// has reached every subscriber; queued ones then follow in the order the changes happened, all before
// the outermost mutating call returns. Every observer therefore sees changes in the true order, so a
// mirror kept from (index, value) events stays right. Each change keeps its own snapshot mark: it
// reaches the subscribers that existed when it happened.
// The queue allocates only when changes nest, and keeps its capacity afterwards.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace eng::rx::detail {

template <class Change>
class ChangeQueue {
  public:
    ChangeQueue() = default;
    // A moved-to queue starts idle; do not move a collection from inside its own callbacks.
    ChangeQueue(ChangeQueue&&) noexcept {}
    ChangeQueue& operator=(ChangeQueue&&) noexcept { return *this; }
    ChangeQueue(const ChangeQueue&) = delete;
    ChangeQueue& operator=(const ChangeQueue&) = delete;
    ~ChangeQueue() {
        if (ownerGone_) *ownerGone_ = true;
    }

    // One mutation's notifications (its change, then its count change; either may be absent). The
    // owner may be destroyed by a callback, so callers must not touch it after this returns.
    template <class Deliver>
    void Emit(std::optional<Change>&& change, std::optional<Change>&& countChange, Deliver&& deliver) {
        if (!change && !countChange) return;
        if (ownerGone_) {  // delivering already: wait for the turn of these changes
            if (change) pending_.push_back(std::move(*change));
            if (countChange) pending_.push_back(std::move(*countChange));
            return;
        }
        bool gone = false;  // set by the destructor if a callback destroys the owner
        // Idle clears the pointer before `gone` goes out of scope; GCC's optimiser cannot see that and
        // warns in release builds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        ownerGone_ = &gone;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        Idle idle{*this, gone};
        if (change) deliver(*change);
        if (!gone && countChange) deliver(*countChange);
        for (std::size_t i = 0; !gone && i < pending_.size(); ++i) {
            Change next = std::move(pending_[i]);
            deliver(next);
        }
    }

  private:
    struct Idle {  // back to idle however delivery ends, unless the queue itself is gone
        ChangeQueue& queue;
        bool& gone;
        ~Idle() {
            if (gone) return;
            queue.pending_.clear();
            queue.ownerGone_ = nullptr;
        }
    };

    bool* ownerGone_ = nullptr;  // non-null while delivering
    std::vector<Change> pending_;
};

}  // namespace eng::rx::detail
