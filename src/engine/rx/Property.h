#pragma once
// An observable value. SetValue notifies only when the value changes (T's operator==, so money as a
// big integer compares by value); SetValueAndForceNotify always notifies. Subscribe calls the new
// subscriber at once with the current value unless skipCurrent.
//
// Re-entrant sets: a set from inside a callback is stored and dispatched at once, to every subscriber.
// The outer dispatch then stops, since everyone after the callback that set it has just been given
// the newer value. So each subscriber's last call always carries the final value, and no subscriber
// sees an older value after a newer one. The const T& a callback receives is the property's own
// value: after setting the property, read Value() rather than the argument.
// Other dispatch rules (snapshot, dispose/subscribe during dispatch) are in ObserverList.h.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace eng::rx {

template <class T>
class Property {
  public:
    using Callback = std::function<void(const T&)>;

    Property() requires std::default_initializable<T> : value_() {}
    explicit Property(T initial) : value_(std::move(initial)) {}
    // Moving carries the subscribers along; do not move a property from inside its own callbacks.
    Property(Property&&) = default;
    Property& operator=(Property&&) = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const T& Value() const noexcept { return value_; }

    void SetValue(const T& value) requires std::equality_comparable<T> {
        if (value_ == value) return;
        value_ = value;
        Publish();
    }
    void SetValue(T&& value) requires std::equality_comparable<T> {
        if (value_ == value) return;
        value_ = std::move(value);
        Publish();
    }
    void SetValueAndForceNotify(const T& value) {
        value_ = value;
        Publish();
    }
    void SetValueAndForceNotify(T&& value) {
        value_ = std::move(value);
        Publish();
    }

    Subscription Subscribe(Callback onValue, bool skipCurrent = false) const {
        if (skipCurrent) return observers_.Add(std::move(onValue));
        return observers_.AddAndInvoke(std::move(onValue), value_);
    }
    bool HasObservers() const noexcept { return observers_.HasObservers(); }
    std::size_t ObserverCount() const noexcept { return observers_.Count(); }

  private:
    void Publish() {
        const std::uint64_t version = ++version_;
        // Checked only while the property is alive (the list stops first if a callback destroyed it).
        observers_.NotifyBefore(
            observers_.Watermark(), [this, version] { return version_ != version; }, value_);
    }

    T value_;
    std::uint64_t version_ = 0;  // bumped by every notifying set; a change means "superseded"
    mutable detail::ObserverList<const T&> observers_;
};

// Read-only access for code that may watch but not set.
template <class T>
using ReadOnlyProperty = const Property<T>;

}  // namespace eng::rx
