#pragma once
// What a windowed presenter needs to draw a simulated full-screen ad: a countdown, then a close button
// that calls AdsSdk::ClosePresented(unitId).
#include <string>

#include "engine/platform/ads/AdUnit.h"

namespace eng::ads {

struct ShowRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double countdownSeconds = 0.0;  // seconds until a rewarded ad counts as watched, 1–30
    std::string rewardType;         // rewarded only
    int rewardAmount = 0;           // rewarded only
};

}  // namespace eng::ads
