#pragma once
// How the simulated advertising network behaves. Plain data, later filled from a settings asset, so
// tests and developers can drive every path (no fill, errors, early close, reward ordering).
#include <cstdint>
#include <string>

namespace eng::ads {

// Forced outcome of every load, whatever the fill rate or unit.
enum class LoadFailKind { None, NoFill, NetworkError, Internal };
// Forced outcome of every show of a loaded ad.
enum class ShowFailKind { None, FailedToShow };

struct AdsSettings {
    double fillRate = 1.0;                  // chance that a load of a non-test unit fills, 0..1
    uint64_t randomSeed = 1;                // seeds the fill draws; the same seed gives the same fills
    double initializeLatencySeconds = 0.2;  // seconds from Initialize to its report, 0–2
    double loadLatencySeconds = 0.5;        // seconds from a load request to its result, 0–5
    double showDurationSeconds = 5.0;  // seconds a headless ad runs before it closes; the countdown, 1–30

    bool failInitialize = false;  // initialisation reports failure (ok = false)
    LoadFailKind failLoadKind = LoadFailKind::None;
    // LoadRewarded / LoadInterstitial throw std::runtime_error at the call, requesting nothing (an SDK
    // integration that breaks on the caller's side), so the caller's exception path can be driven.
    bool throwOnLoad = false;
    ShowFailKind failShowKind = ShowFailKind::None;

    // Real networks differ: true reports the earned reward before the close, false after it.
    bool rewardBeforeClose = true;
    // Headless only: the simulated user closes a rewarded ad halfway through, so no reward is earned.
    bool userClosesEarly = false;
    // Headless only: the simulated user taps the ad once, right after its impression.
    bool userClicks = false;

    // Units whose id starts with this skip the fill-rate draw and always fill (the network's published
    // test units); forced failures still apply to them. Empty: no test units.
    std::string testUnitPrefix = "otter-test/";

    std::string rewardType = "Reward";
    int rewardAmount = 1;            // reward units per watched ad, usually 1
    int64_t paidValueMicros = 1500;  // revenue per impression in millionths of the currency; 0: no notice
    std::string paidCurrencyCode = "USD";  // ISO 4217 code

    // Timed events wait for AdsSdk::AdvanceTime instead of the steady clock (tests, headless runs).
    bool virtualTime = false;
};

}  // namespace eng::ads
