#include "Game/Shell/CountDownObservable.h"

#include <cmath>

#include "engine/rx/Timers.h"

eng::rx::Subscription CountDownObservable::Subscribe(std::function<void(float)> onNext,
                                                     std::function<void()> onCompleted) const {
    // The stream ends at the first whole second n with countTime - n <= 0.
    const double endSecond = countTime_ > 0.f ? std::ceil(static_cast<double>(countTime_)) : 0.0;
    if (endSecond <= 0.0) {
        if (onCompleted) onCompleted();
        return {};
    }
    if (onNext) onNext(countTime_);
    long emitted = 0;  // whole seconds already emitted after the first value
    const float countTime = countTime_;
    auto onTick = [=](double remainingSeconds) mutable {
        // Timers keep whole nanoseconds, so elapsed whole seconds come out exact; the margin only
        // absorbs the conversion back to double.
        const long elapsed = static_cast<long>(std::floor(endSecond - remainingSeconds + 1e-6));
        while (emitted < elapsed && emitted + 1 < static_cast<long>(endSecond)) {
            ++emitted;
            if (onNext) onNext(countTime - static_cast<float>(emitted));
        }
    };
    return eng::rx::CountDown(endSecond, std::move(onTick), std::move(onCompleted));
}
