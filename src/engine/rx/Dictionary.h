#pragma once
// An observable map that iterates in insertion order (a vector of entries plus a key → position
// index; Remove is linear in the entries after the removed one, fine for the game's sizes):
//   Add (new key only) or Set on a new key → ObserveAdd(key, value), then ObserveCountChanged(count)
//   Set on an existing key → ObserveReplace(key, old, new), even when equal; the entry keeps its place
//   Remove                 → ObserveRemove(key, value), then ObserveCountChanged(count)
//   Clear                  → ObserveReset(), then ObserveCountChanged(0) if it held anything
// Changes made from inside a callback are applied at once and notified in order after the current
// notification (ChangeQueue.h); the list rules are in ObserverList.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/rx/ChangeQueue.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace eng::rx {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class Dictionary {
  public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using KeyValueFn = std::function<void(const K& key, const V& value)>;
    using ReplaceFn = std::function<void(const K& key, const V& oldValue, const V& newValue)>;
    using ResetFn = std::function<void()>;
    using CountFn = std::function<void(std::size_t count)>;

    Dictionary() = default;
    // Moving carries the observers along; do not move a dictionary from inside its own callbacks.
    Dictionary(Dictionary&&) = default;
    Dictionary& operator=(Dictionary&&) = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    std::size_t Count() const noexcept { return entries_.size(); }
    bool Empty() const noexcept { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    // Valid until the next change of this dictionary.
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (found) out = *found;
        return found != nullptr;
    }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }

    // Adds a new key; returns false and changes nothing when the key is already there.
    bool Add(K key, V value) {
        if (index_.contains(key)) return false;
        Append(std::move(key), std::move(value));
        return true;
    }

    // Adds the key, or replaces its value in place.
    void Set(K key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            Append(std::move(key), std::move(value));
            return;
        }
        V& slot = entries_[it->second].second;
        if (!replaced_.HasObservers()) {
            slot = std::move(value);
            return;
        }
        V old = std::exchange(slot, value);
        Change change{Kind::Replace,    replaced_.Watermark(), std::move(key),
                      std::move(value), std::move(old),        0};
        Publish(std::move(change), {});
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t position = it->second;
        index_.erase(it);
        Entry removed = std::move(entries_[position]);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        std::optional<Change> change;
        if (removed_.HasObservers())
            change = Change{Kind::Remove,
                            removed_.Watermark(),
                            std::move(removed.first),
                            std::move(removed.second),
                            std::nullopt,
                            0};
        Publish(std::move(change), CountChange());
        return true;
    }

    void Clear() {
        const bool hadEntries = !entries_.empty();
        entries_.clear();
        index_.clear();
        std::optional<Change> change;
        if (reset_.HasObservers())
            change = Change{Kind::Reset, reset_.Watermark(), std::nullopt, std::nullopt, std::nullopt, 0};
        Publish(std::move(change), hadEntries ? CountChange() : std::nullopt);
    }

    Subscription ObserveAdd(KeyValueFn fn) const { return added_.Add(std::move(fn)); }
    Subscription ObserveRemove(KeyValueFn fn) const { return removed_.Add(std::move(fn)); }
    Subscription ObserveReplace(ReplaceFn fn) const { return replaced_.Add(std::move(fn)); }
    Subscription ObserveReset(ResetFn fn) const { return reset_.Add(std::move(fn)); }
    Subscription ObserveCountChanged(CountFn fn) const { return countChanged_.Add(std::move(fn)); }

  private:
    enum class Kind : std::uint8_t { Add, Remove, Replace, Reset, CountChanged };
    struct Change {
        Kind kind;
        std::uint64_t watermark;  // subscribers present when the change happened
        std::optional<K> key;
        std::optional<V> value;  // the added/removed/new value
        std::optional<V> oldValue;
        std::size_t count;
    };

    void Append(K key, V value) {
        index_.emplace(key, entries_.size());
        std::optional<Change> change;
        if (added_.HasObservers()) {
            entries_.emplace_back(key, value);
            change = Change{Kind::Add, added_.Watermark(), std::move(key), std::move(value), std::nullopt, 0};
        } else {
            entries_.emplace_back(std::move(key), std::move(value));
        }
        Publish(std::move(change), CountChange());
    }

    std::optional<Change> CountChange() const {
        if (!countChanged_.HasObservers()) return std::nullopt;
        return Change{Kind::CountChanged, countChanged_.Watermark(), std::nullopt, std::nullopt, std::nullopt,
                      entries_.size()};
    }

    // Always the last step of a mutation: a callback may destroy this dictionary.
    void Publish(std::optional<Change>&& change, std::optional<Change>&& countChange) {
        changes_.Emit(std::move(change), std::move(countChange), [this](const Change& c) { Deliver(c); });
    }

    void Deliver(const Change& c) {
        const detail::NeverStop all;
        switch (c.kind) {
            case Kind::Add:
                added_.NotifyBefore(c.watermark, all, *c.key, *c.value);
                break;
            case Kind::Remove:
                removed_.NotifyBefore(c.watermark, all, *c.key, *c.value);
                break;
            case Kind::Replace:
                replaced_.NotifyBefore(c.watermark, all, *c.key, *c.oldValue, *c.value);
                break;
            case Kind::Reset:
                reset_.NotifyBefore(c.watermark, all);
                break;
            case Kind::CountChanged:
                countChanged_.NotifyBefore(c.watermark, all, c.count);
                break;
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash, KeyEqual> index_;
    mutable detail::ObserverList<const K&, const V&> added_;
    mutable detail::ObserverList<const K&, const V&> removed_;
    mutable detail::ObserverList<const K&, const V&, const V&> replaced_;
    mutable detail::ObserverList<> reset_;
    mutable detail::ObserverList<std::size_t> countChanged_;
    detail::ChangeQueue<Change> changes_;  // last: destroyed first, so a delivery in progress sees it
};

}  // namespace eng::rx
