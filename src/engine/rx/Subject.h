#pragma once
// An event stream with no current value: OnNext(v) calls every subscriber at once, in subscription
// order (the dispatch rules are in ObserverList.h). An OnNext from inside a callback is delivered
// completely, depth first, before the outer event moves on to its remaining subscribers.
// Signal (= Subject<void>) is the same without a value.
#include <cstddef>
#include <functional>

#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace eng::rx {

template <class T>
class Subject {
  public:
    using Callback = std::function<void(const T&)>;

    void OnNext(const T& value) { observers_.Notify(value); }
    Subscription Subscribe(Callback onNext) const { return observers_.Add(std::move(onNext)); }
    bool HasObservers() const noexcept { return observers_.HasObservers(); }
    std::size_t ObserverCount() const noexcept { return observers_.Count(); }

  private:
    mutable detail::ObserverList<const T&> observers_;
};

template <>
class Subject<void> {
  public:
    using Callback = std::function<void()>;

    void OnNext() { observers_.Notify(); }
    Subscription Subscribe(Callback onNext) const { return observers_.Add(std::move(onNext)); }
    bool HasObservers() const noexcept { return observers_.HasObservers(); }
    std::size_t ObserverCount() const noexcept { return observers_.Count(); }

  private:
    mutable detail::ObserverList<> observers_;
};

using Signal = Subject<void>;

}  // namespace eng::rx
