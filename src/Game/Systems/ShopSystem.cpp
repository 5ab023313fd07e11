#include "Game/Systems/ShopSystem.h"

void ShopSystem::Create() {
    currentInterAdTimer = 0.f;
    isInterAdReady = true;
}

void ShopSystem::UpdateOneTimeSecond() {
    if (!isInterAdReady) return;
    currentInterAdTimer += 1.f;
    if (InterAdTime <= currentInterAdTimer) TryShowInterstitialAd();
}
