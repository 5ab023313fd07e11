#pragma once
// A one-second count-down stream: each subscriber gets countTime - n at n whole seconds after it
// subscribed (n = 0 right away), and the completion instead of the first value that is not above 0.
// Frame time (scaled), on the frame-loop thread; disposing the subscription stops it.
#include <functional>

#include "engine/rx/Subscription.h"

class CountDownObservable {
  public:
    explicit CountDownObservable(float countTime) : countTime_(countTime) {}  // seconds

    // Each subscription runs its own count-down. Either callback may be empty.
    eng::rx::Subscription Subscribe(std::function<void(float remainingSeconds)> onNext,
                                    std::function<void()> onCompleted = {}) const;

    float CountTime() const { return countTime_; }

  private:
    float countTime_;
};
