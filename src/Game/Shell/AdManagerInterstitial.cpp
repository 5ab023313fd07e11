// AdManager: the interstitial ad: its load with the back-off that gives up, its notices, and its show.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "Game/Shell/AdManager.h"
#include "engine/core/Log.h"
#include "engine/platform/ads/AdsSdk.h"

namespace {

constexpr float kRequestThrewDelay = 5.f;   // seconds
constexpr float kMaxDoublingDelay = 60.f;   // seconds
constexpr int32_t kLastRetriedFailure = 4;  // after the fifth failure in a row nothing retries by itself
constexpr float kReloadAfterClose = 0.5f;   // seconds

}  // namespace

// ---- load ----

void AdManager::LoadInterstitialAd() {
    // A second request while one is in flight is ignored, so it neither raises the generation nor
    // disturbs the running load.
    if (!CanLoad() || isLoadingInterstitialAd) return;
    isLoadingInterstitialAd = true;
    // The number identifies this request and later the ad it loads. Raising it also voids the
    // waits scheduled earlier, such as a pending retry.
    const uint64_t request = ++interstitialGeneration;
    try {
        // Inside the try, so a throw while dropping the old ad gets the same 5 s retry as a
        // throwing request. Neither adds to the retry count.
        DestroyInterstitialAd();
        eng::Log::Info("전면 광고 로딩 시작");
        sdk->LoadInterstitial(interstitialAdUnitId, [self = eng::Ref<AdManager>(this), request](
                                                        bool loaded, const eng::ads::AdError& error) {
            // The error is captured by value, because the action runs after the SDK's callback has
            // returned.
            PostToFrame(self, [request, loaded, error](AdManager& ads) {
                ads.OnInterstitialLoaded(request, loaded, error);
            });
        });
    } catch (const std::exception& e) {
        isLoadingInterstitialAd = false;
        eng::Log::Errorf("전면 광고 로드 중 예외 발생: {}", e.what());
        LoadLater(Format::Interstitial, kRequestThrewDelay);
        return;
    }
    SettleSdk();
}

void AdManager::OnInterstitialLoaded(uint64_t request, bool loaded, const eng::ads::AdError& error) {
    if (request != interstitialGeneration) return;  // dropped by a pause or superseded
    isLoadingInterstitialAd = false;
    if (loaded) {
        interstitialAd = LoadedAd{request};
        interstitialAdRetryCount = 0;
        isInterAdLoaded = true;
        eng::Log::Info("전면 광고 로드 성공");
        ListenToInterstitialAd(request);
        return;
    }
    ++interstitialAdRetryCount;
    eng::Log::Errorf("전면 광고 로드 실패 (시도 {0}/{1}): {2}", interstitialAdRetryCount, MAX_RETRY_COUNT,
                     error.message);
    // The count is left at 5, so a later requested load that fails makes it 6 and is not retried
    // either. A successful load or a resume sets it back to 0.
    if (interstitialAdRetryCount > kLastRetriedFailure) return;
    // The count already includes this failure: the first waits 2 s, and the third 1 * 2^3 = 8 s.
    const float delay = std::min(
        INITIAL_RETRY_DELAY * std::pow(2.f, static_cast<float>(interstitialAdRetryCount)), kMaxDoublingDelay);
    eng::Log::Infof("{0}초 후 전면 광고 다시 로드 시도", delay);
    LoadLater(Format::Interstitial, delay);
}

// Leaves isInterAdLoaded alone; a caller that needs it false clears it itself.
void AdManager::DestroyInterstitialAd() {
    interstitialAd.reset();
    if (sdk) sdk->DestroyInterstitial(interstitialAdUnitId);
    SettleSdk();
}

// ---- notices ----

void AdManager::ListenToInterstitialAd(uint64_t adGeneration) {
    const eng::Ref<AdManager> self(this);
    eng::ads::AdListener listener;
    // Each listener carries the generation of its ad, so a notice that arrives late can be told
    // from one about the current ad.
    listener.onAdClosed = [self, adGeneration] {
        PostToFrame(self, [adGeneration](AdManager& ads) { ads.OnInterstitialAdClosed(adGeneration); });
    };
    listener.onAdFailedToShow = [self, adGeneration](const eng::ads::AdError& error) {
        PostToFrame(self, [adGeneration, text = error.message](AdManager& ads) {
            ads.OnInterstitialAdFailedToShow(adGeneration, text);
        });
    };
    sdk->SetInterstitialListener(interstitialAdUnitId, std::move(listener));
}

void AdManager::OnInterstitialAdClosed(uint64_t adGeneration) {
    eng::Log::Info("전면 광고가 닫혔습니다.");
    // Only the current ad's close leads to a reload. After a pause interstitialAd is empty, so
    // nothing is scheduled, yet the show below is still matched and its action runs.
    if (interstitialAd && interstitialAd->generation == adGeneration) {
        isInterAdLoaded = false;
        LoadLater(Format::Interstitial, kReloadAfterClose);
    }
    // The show's one-time close listener.
    if (!interstitialShow || interstitialShow->adGeneration != adGeneration) return;
    // Moved out and cleared before the call, because the action may request another show, which
    // writes interstitialShow anew.
    std::function<void()> onAdClosed = std::move(interstitialShow->onAdClosed);
    interstitialShow.reset();
    if (onAdClosed) onAdClosed();
}

void AdManager::OnInterstitialAdFailedToShow(uint64_t adGeneration, const std::string& error) {
    eng::Log::Errorf("전면 광고 표시 실패: {}", error);
    // Not a close: the show's close action does not run.
    if (interstitialShow && interstitialShow->adGeneration == adGeneration) interstitialShow.reset();
    if (!interstitialAd || interstitialAd->generation != adGeneration) return;
    isInterAdLoaded = false;
    // Loads at once, without a wait and without counting a failed load.
    LoadInterstitialAd();
}

// ---- show ----

void AdManager::ShowInterstitialAd(std::function<void()> onAdClosed) {
    if (!isInitialized) {
        eng::Log::Warning("광고 SDK가 초기화되지 않았습니다. 광고 표시를 건너뜁니다.");
        if (onAdClosed) onAdClosed();
        return;
    }
    // The flag alone is not enough: a new load drops interstitialAd without touching the flag, and
    // the SDK has the last word on whether the ad can be shown.
    if (isInterAdLoaded && interstitialAd && sdk->CanShowInterstitial(interstitialAdUnitId)) {
        if (onAdClosed)
            interstitialShow = InterstitialShow{std::move(onAdClosed), interstitialAd->generation};
        else
            interstitialShow.reset();
        sdk->ShowInterstitial(interstitialAdUnitId);
        SettleSdk();
        eng::Log::Info("전면 광고 표시");
        // Only the flag is cleared; interstitialAd stays, so that the close notice can match its
        // generation and schedule the reload.
        isInterAdLoaded = false;
        return;
    }
    eng::Log::Info("전면 광고가 준비되지 않았습니다.");
    // The caller goes on without waiting for the load. The loading flag is read afterwards, since
    // the action may itself have started one.
    if (onAdClosed) onAdClosed();
    if (!isLoadingInterstitialAd) LoadInterstitialAd();
}
