#pragma once
// Notices of one ad unit. Every one arrives on the SDK's own thread, never on the frame-loop thread:
// the receiver hands them on with eng::MainThread::Post. Empty functions are skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/ads/AdError.h"

namespace eng::ads {

// Result of one load request: loaded, or why not (error.code is None when loaded).
using LoadCallback = std::function<void(bool loaded, const AdError& error)>;

struct AdListener {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError& error)> onAdFailedToLoad;
    std::function<void()> onAdImpression;
    // valueMicros: revenue in millionths of the currency unit; currencyCode: ISO 4217.
    std::function<void(int64_t valueMicros, const std::string& currencyCode)> onAdPaid;
    std::function<void()> onAdClicked;
    // Rewarded ads only. amount: reward units, usually 1.
    std::function<void(const std::string& type, int amount)> onUserEarnedReward;
    std::function<void()> onAdClosed;
    std::function<void(const AdError& error)> onAdFailedToShow;
};

}  // namespace eng::ads
