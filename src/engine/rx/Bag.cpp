#include "engine/rx/Bag.h"

#include <utility>

namespace eng::rx {

Bag& Bag::operator=(Bag&& other) noexcept {
    if (this != &other) {
        Clear();
        subscriptions_ = std::move(other.subscriptions_);
        other.subscriptions_.clear();
    }
    return *this;
}

Bag::~Bag() {
    Clear();
}

void Bag::Add(Subscription&& subscription) {
    subscriptions_.push_back(std::move(subscription));
}

void Bag::Clear() noexcept {
    // Dispose from a detached list so that re-entrant Add/Clear calls see a consistent bag.
    std::vector<Subscription> disposing;
    disposing.swap(subscriptions_);
    for (Subscription& s : disposing) s.Dispose();
    disposing.clear();
    if (subscriptions_.empty()) subscriptions_.swap(disposing);  // keep the capacity
}

}  // namespace eng::rx
