#include "Game/Systems/ShopSystem.h"

#include <memory>

#include "Game/Shell/AdManager.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/ContentsOpenSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "engine/core/Log.h"

void ShopSystem::Create() {
    currentInterAdTimer = 0.f;
    isInterAdReady = true;
}

void ShopSystem::UpdateOneTimeSecond() {
    if (!isInterAdReady) return;
    currentInterAdTimer += 1.f;
    if (InterAdTime <= currentInterAdTimer) TryShowInterstitialAd();
}

void ShopSystem::TryShowInterstitialAd() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    TryShowInterstitialAd(
        root->TutorialSystem().IsActive(),
        root->ContentsOpenSystem().ContentsOpenCheck(ContentsOpenSystem::ContentsOpenType::Interstitial),
        root->GetAdManager());
}

void ShopSystem::TryShowInterstitialAd(bool tutorialRuns, bool interstitialUnlocked, AdManager* ads) {
    if (tutorialRuns || !interstitialUnlocked) return;
    currentInterAdTimer = 0.f;
    if (!ads) {
        eng::Log::Warning("ShopSystem: an interstitial is due but there is no advertising wrapper");
        return;
    }
    // The wrapper runs the closed action inside the call when it has no ad to show, and only after the
    // ad has closed when it showed one: an ad that never showed is not logged as shown.
    auto asking = std::make_shared<bool>(true);
    ads->ShowInterstitialAd([asking] {
        if (*asking)
            eng::Log::Info("ShopSystem: the interstitial was due but none could be shown");
        else
            eng::Log::Info("인터스티셜 광고가 표시되었습니다.");
    });
    *asking = false;
}
