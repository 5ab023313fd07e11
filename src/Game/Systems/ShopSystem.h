#pragma once
// ShopSystem: the interstitial-ad timer, owned by the game root. The root calls Create at start-up and
// UpdateOneTimeSecond from its one-second tick (last of the three), so the timer counts seconds of
// foreground play and never catches up on time away. Every InterAdTime seconds an interstitial is asked
// of the advertising service, unless a tutorial runs or interstitials are still locked
// (ContentsOpenSystem); then it is asked again at every following tick, and the timer restarts from 0
// only when it is asked. Not saved, not reset by a stage change.
#include <functional>

class AdManager;

class ShopSystem {
  public:
    ShopSystem() = default;
    ShopSystem(const ShopSystem&) = delete;
    ShopSystem& operator=(const ShopSystem&) = delete;

    float InterAdTime = 300.f;        // seconds between interstitial ads
    float currentInterAdTimer = 0.f;  // seconds counted since the last request
    bool isInterAdReady = false;      // the timer counts (from Create on)

    void Create();
    void UpdateOneTimeSecond();
    // Asks for an interstitial when allowed; resets the timer only when it does. The game's call reads
    // the tutorial state, the unlock check and the root's advertising wrapper.
    void TryShowInterstitialAd();
    void TryShowInterstitialAd(bool tutorialRuns, bool interstitialUnlocked, AdManager* ads);
};
