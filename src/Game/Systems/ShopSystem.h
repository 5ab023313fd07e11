#pragma once
// ShopSystem: the interstitial-ad timer, owned by the game root. The root calls Create at start-up and
// UpdateOneTimeSecond from its one-second tick (last of the three). The timer counts seconds of
// foreground play; asking the advertising service for the ad comes with the advertising work, so until
// then a due ad is never requested and the timer keeps counting past InterAdTime.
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
    // Asks for an interstitial when allowed; resets the timer only when it does.
    void TryShowInterstitialAd() {}
};
