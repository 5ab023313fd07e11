#pragma once
// Owns many subscriptions and ends them together: Clear() disposes every one (in the order they were
// added) and so does the destructor. The usual member of anything that subscribes.
#include <cstddef>
#include <vector>

#include "engine/rx/Subscription.h"

namespace eng::rx {

class Bag {
  public:
    Bag() = default;
    Bag(Bag&& other) noexcept = default;
    // Clears this bag before taking over the other's subscriptions.
    Bag& operator=(Bag&& other) noexcept;
    Bag(const Bag&) = delete;
    Bag& operator=(const Bag&) = delete;
    ~Bag();

    void Add(Subscription&& subscription);
    // Disposes everything held. Subscriptions added while clearing (from a disposed callback's
    // destructor) stay in the bag.
    void Clear() noexcept;
    std::size_t Count() const noexcept { return subscriptions_.size(); }
    bool Empty() const noexcept { return subscriptions_.empty(); }

  private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace eng::rx
