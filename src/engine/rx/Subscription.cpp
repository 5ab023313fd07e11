/*
 * Implements a move-only handle made of a weak reference to its source and a registration id.
 * Moving transfers both and empties the other handle, so two handles don't end the same
 * registration. Once the source is gone the lock fails, and disposing does nothing.
 */
#include "engine/rx/Subscription.h"

#include <utility>

#include "engine/rx/Bag.h"

namespace eng::rx {

Subscription::Subscription(std::weak_ptr<detail::Source> source, std::uint64_t id) noexcept
    : source_(std::move(source)), id_(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {
    other.source_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        source_ = std::move(other.source_);
        other.source_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Subscription::~Subscription() {
    Dispose();
}

void Subscription::Dispose() noexcept {
    // Empty the handle first: the source may run callbacks' destructors that touch this handle again.
    std::weak_ptr<detail::Source> source = std::move(source_);
    source_.reset();
    const std::uint64_t id = std::exchange(id_, 0);
    // The locked pointer keeps the source alive until Unsubscribe returns, even if a callback's
    // destructor releases its last other owner.
    if (auto alive = source.lock()) alive->Unsubscribe(id);
}

bool Subscription::IsActive() const noexcept {
    auto alive = source_.lock();
    return alive && alive->IsSubscribed(id_);
}

void Subscription::AddTo(Bag& bag) && {
    bag.Add(std::move(*this));
}

}  // namespace eng::rx
