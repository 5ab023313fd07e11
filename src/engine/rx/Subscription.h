#pragma once
// A handle to one registered callback: an observer of a property, subject, collection or dictionary,
// or a frame-time timer.
//
// Ownership rule: the handle owns the registration. Dispose() ends it, and so does destroying the
// handle, so a subscriber that forgets to keep it cannot leave a callback pointing at freed state.
// Keep it in a member or a Bag for as long as the callback should run. Because dropping the handle
// unsubscribes at once, every function returning a Subscription is [[nodiscard]].
//
// Either side may go first: the source may be destroyed while handles to it still exist (disposing
// them later does nothing), and a handle may be disposed from inside any callback, its own included.
// Frame-loop thread only.
#include <cstdint>
#include <memory>

namespace eng::rx {

class Bag;

namespace detail {
// What hands out subscriptions: drops or looks up one of its registrations by id.
class Source {
  public:
    virtual ~Source() = default;
    virtual void Unsubscribe(std::uint64_t id) noexcept = 0;
    virtual bool IsSubscribed(std::uint64_t id) const noexcept = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::Source> source, std::uint64_t id) noexcept;
    Subscription(Subscription&& other) noexcept;
    // Disposes whatever this handle held before taking over the other one.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Ends the registration; harmless when already disposed, empty, or the source is gone.
    void Dispose() noexcept;
    // True while the callback can still run: not disposed, source alive, a one-shot timer not yet fired.
    bool IsActive() const noexcept;
    // Hands the registration to a bag: `prop.Subscribe(fn).AddTo(bag);`
    void AddTo(Bag& bag) &&;

  private:
    std::weak_ptr<detail::Source> source_;
    std::uint64_t id_ = 0;
};

}  // namespace eng::rx
