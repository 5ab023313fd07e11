#pragma once
// An observable list. Reading is plain (Count, [], iteration); every change goes through a member
// that notifies:
//   Add/Insert      → ObserveAdd(index, value), then ObserveCountChanged(count)
//   RemoveAt/Remove → ObserveRemove(index, value), then ObserveCountChanged(count)
//   SetAt           → ObserveReplace(index, old, new), even when equal (an explicit replacement)
//   Move            → ObserveMove(oldIndex, newIndex, value); newIndex is the position after the move
//   Clear           → ObserveReset(), then ObserveCountChanged(0) if it held anything
// Indices and counts are those right after the change. A bad index makes a call return false and
// change nothing. Changes made from inside a callback are applied at once and notified in order
// after the current notification (ChangeQueue.h); the list rules are in ObserverList.h.
// Values are copied into a notification only when someone observes that kind of change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rx/ChangeQueue.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace eng::rx {

template <class T>
class Collection {
  public:
    using const_iterator = typename std::vector<T>::const_iterator;
    using IndexValueFn = std::function<void(std::size_t index, const T& value)>;
    using ReplaceFn = std::function<void(std::size_t index, const T& oldValue, const T& newValue)>;
    using MoveFn = std::function<void(std::size_t oldIndex, std::size_t newIndex, const T& value)>;
    using ResetFn = std::function<void()>;
    using CountFn = std::function<void(std::size_t count)>;

    Collection() = default;
    explicit Collection(std::vector<T> items) : items_(std::move(items)) {}  // no notifications
    // Moving carries the observers along; do not move a collection from inside its own callbacks.
    Collection(Collection&&) = default;
    Collection& operator=(Collection&&) = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    std::size_t Count() const noexcept { return items_.size(); }
    bool Empty() const noexcept { return items_.empty(); }
    const T& operator[](std::size_t index) const { return items_[index]; }  // index < Count()
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const std::vector<T>& Items() const noexcept { return items_; }
    std::optional<std::size_t> IndexOf(const T& value) const {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it == items_.end()) return std::nullopt;
        return static_cast<std::size_t>(it - items_.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value).has_value(); }

    void Add(T value) { Insert(items_.size(), std::move(value)); }

    bool Insert(std::size_t index, T value) {
        if (index > items_.size()) return false;
        const auto at = items_.begin() + static_cast<std::ptrdiff_t>(index);
        std::optional<Change> change;
        if (added_.HasObservers()) {
            items_.insert(at, value);
            change = Change{Kind::Add, added_.Watermark(), index, 0, std::move(value), {}};
        } else {
            items_.insert(at, std::move(value));
        }
        Publish(std::move(change), CountChange());
        return true;
    }

    bool RemoveAt(std::size_t index) {
        if (index >= items_.size()) return false;
        const auto at = items_.begin() + static_cast<std::ptrdiff_t>(index);
        T removed = std::move(*at);
        items_.erase(at);
        std::optional<Change> change;
        if (removed_.HasObservers())
            change = Change{Kind::Remove, removed_.Watermark(), index, 0, std::move(removed), {}};
        Publish(std::move(change), CountChange());
        return true;
    }

    // Removes the first element equal to value.
    bool Remove(const T& value) {
        std::optional<std::size_t> index = IndexOf(value);
        return index && RemoveAt(*index);
    }

    bool SetAt(std::size_t index, T value) {
        if (index >= items_.size()) return false;
        if (!replaced_.HasObservers()) {
            items_[index] = std::move(value);
            return true;
        }
        T old = std::exchange(items_[index], value);
        Publish(Change{Kind::Replace, replaced_.Watermark(), index, 0, std::move(value), std::move(old)}, {});
        return true;
    }

    bool Move(std::size_t oldIndex, std::size_t newIndex) {
        if (oldIndex >= items_.size() || newIndex >= items_.size()) return false;
        if (oldIndex == newIndex) return true;
        const auto first = items_.begin();
        const auto at = [first](std::size_t i) { return first + static_cast<std::ptrdiff_t>(i); };
        if (oldIndex < newIndex)
            std::rotate(at(oldIndex), at(oldIndex + 1), at(newIndex + 1));
        else
            std::rotate(at(newIndex), at(oldIndex), at(oldIndex + 1));
        if (moved_.HasObservers())
            Publish(Change{Kind::Move, moved_.Watermark(), oldIndex, newIndex, items_[newIndex], {}}, {});
        return true;
    }

    void Clear() {
        const bool hadItems = !items_.empty();
        items_.clear();
        std::optional<Change> change;
        if (reset_.HasObservers()) change = Change{Kind::Reset, reset_.Watermark(), 0, 0, {}, {}};
        Publish(std::move(change), hadItems ? CountChange() : std::nullopt);
    }

    Subscription ObserveAdd(IndexValueFn fn) const { return added_.Add(std::move(fn)); }
    Subscription ObserveRemove(IndexValueFn fn) const { return removed_.Add(std::move(fn)); }
    Subscription ObserveReplace(ReplaceFn fn) const { return replaced_.Add(std::move(fn)); }
    Subscription ObserveMove(MoveFn fn) const { return moved_.Add(std::move(fn)); }
    Subscription ObserveReset(ResetFn fn) const { return reset_.Add(std::move(fn)); }
    Subscription ObserveCountChanged(CountFn fn) const { return countChanged_.Add(std::move(fn)); }

  private:
    enum class Kind : std::uint8_t { Add, Remove, Replace, Move, Reset, CountChanged };
    struct Change {
        Kind kind;
        std::uint64_t watermark;  // subscribers present when the change happened
        std::size_t index;        // or the count, for CountChanged
        std::size_t newIndex;     // Move only
        std::optional<T> value;   // the added/removed/new/moved value
        std::optional<T> oldValue;
    };

    std::optional<Change> CountChange() const {
        if (!countChanged_.HasObservers()) return std::nullopt;
        return Change{Kind::CountChanged, countChanged_.Watermark(), items_.size(), 0, {}, {}};
    }

    // Always the last step of a mutation: a callback may destroy this collection.
    void Publish(std::optional<Change>&& change, std::optional<Change>&& countChange) {
        changes_.Emit(std::move(change), std::move(countChange), [this](const Change& c) { Deliver(c); });
    }

    void Deliver(const Change& c) {
        const detail::NeverStop all;
        switch (c.kind) {
            case Kind::Add:
                added_.NotifyBefore(c.watermark, all, c.index, *c.value);
                break;
            case Kind::Remove:
                removed_.NotifyBefore(c.watermark, all, c.index, *c.value);
                break;
            case Kind::Replace:
                replaced_.NotifyBefore(c.watermark, all, c.index, *c.oldValue, *c.value);
                break;
            case Kind::Move:
                moved_.NotifyBefore(c.watermark, all, c.index, c.newIndex, *c.value);
                break;
            case Kind::Reset:
                reset_.NotifyBefore(c.watermark, all);
                break;
            case Kind::CountChanged:
                countChanged_.NotifyBefore(c.watermark, all, c.index);
                break;
        }
    }

    std::vector<T> items_;
    mutable detail::ObserverList<std::size_t, const T&> added_;
    mutable detail::ObserverList<std::size_t, const T&> removed_;
    mutable detail::ObserverList<std::size_t, const T&, const T&> replaced_;
    mutable detail::ObserverList<std::size_t, std::size_t, const T&> moved_;
    mutable detail::ObserverList<> reset_;
    mutable detail::ObserverList<std::size_t> countChanged_;
    detail::ChangeQueue<Change> changes_;  // last: destroyed first, so a delivery in progress sees it
};

}  // namespace eng::rx
