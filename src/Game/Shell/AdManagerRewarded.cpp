// AdManager: the rewarded ad: its load with the time-out and the back-off, its notices, and its show.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "Game/Shell/AdManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdsSdk.h"

namespace {

constexpr float kLoadTimeOut = 15.f;            // seconds a request may take before it is abandoned
constexpr float kTimeOutBackoffBase = 1.5f;     // the time-out's retry waits 1.5^n s
constexpr float kMaxDoublingDelay = 60.f;       // seconds
constexpr float kAfterMaxRetriesDelay = 900.f;  // 15 minutes, then the count starts again
constexpr float kReloadAfterClose = 0.5f;       // seconds

// Retry delays of the failures that come before the SDK's result: n is the count before this failure.
float NoNetworkDelay(int32_t n) {
    return 5.f + 2.f * static_cast<float>(n);
}
float RequestThrewDelay(int32_t n) {
    return 5.f + 3.f * static_cast<float>(n);
}

}  // namespace

// ---- load ----

void AdManager::LoadRewardedAd() {
    if (!CanLoad() || isLoadingRewardedAd) return;
    isLoadingRewardedAd = true;
    if (!eng::Platform::InternetReachable()) {
        eng::Log::Warning("리워드 광고 로드 실패: 네트워크에 연결되어 있지 않습니다.");
        isLoadingRewardedAd = false;
        LoadLater(Format::Rewarded, NoNetworkDelay(rewardedAdRetryCount++));
        return;
    }
    try {
        DestroyRewardedAd();
    } catch (const std::exception&) {
        // The old ad goes with the new load either way.
    }
    eng::Log::Info("리워드 광고 로딩 시작");
    const uint64_t request = ++rewardedGeneration;
    try {
        sdk->LoadRewarded(rewardedAdUnitId, [self = eng::Ref<AdManager>(this), request](
                                                bool loaded, const eng::ads::AdError& error) {
            PostToFrame(self, [request, loaded, error](AdManager& ads) {
                ads.OnRewardedLoaded(request, loaded, error);
            });
        });
    } catch (const std::exception& e) {
        isLoadingRewardedAd = false;
        eng::Log::Errorf("리워드 광고 로드 중 예외 발생: {}", e.what());
        LoadLater(Format::Rewarded, RequestThrewDelay(rewardedAdRetryCount++));
        return;
    }
    SettleSdk();
    After(kLoadTimeOut, [request](AdManager& ads) { ads.OnRewardedTimeOut(request); });
}

void AdManager::OnRewardedTimeOut(uint64_t request) {
    // Only this request's own time-out, while it is still the one in flight.
    if (request != rewardedGeneration || !isLoadingRewardedAd || isRewardAdLoaded) return;
    ++rewardedGeneration;  // its result, should it still come, is ignored
    isLoadingRewardedAd = false;
    eng::Log::Warning("리워드 광고 로드 타임아웃");
    const int32_t n = rewardedAdRetryCount++;
    LoadLater(Format::Rewarded, std::pow(kTimeOutBackoffBase, static_cast<float>(n)));
}

void AdManager::OnRewardedLoaded(uint64_t request, bool loaded, const eng::ads::AdError& error) {
    if (request != rewardedGeneration) return;  // abandoned: timed out, dropped by a pause or superseded
    isLoadingRewardedAd = false;
    if (loaded) {
        rewardedAd = LoadedAd{request};
        rewardedAdRetryCount = 0;
        isRewardAdLoaded = true;
        eng::Log::Info("리워드 광고 로드 성공");
        ListenToRewardedAd(request);
        return;
    }
    ++rewardedAdRetryCount;
    eng::Log::Errorf("리워드 광고 로드 실패 (시도 {0}/{1}): {2}", rewardedAdRetryCount, MAX_RETRY_COUNT,
                     error.message);
    float delay = 0.f;
    if (rewardedAdRetryCount < MAX_RETRY_COUNT) {
        delay = std::min(INITIAL_RETRY_DELAY * std::pow(2.f, static_cast<float>(rewardedAdRetryCount)),
                         kMaxDoublingDelay);
        eng::Log::Infof("{0}초 후 리워드 광고 다시 로드 시도", delay);
    } else {
        eng::Log::Warning("최대 재시도 횟수에 도달했습니다. 15분 후 다시 시도합니다.");
        rewardedAdRetryCount = 0;
        delay = kAfterMaxRetriesDelay;
    }
    LoadLater(Format::Rewarded, delay);
}

void AdManager::DestroyRewardedAd() {
    // The unit is forgotten in the SDK even without a loaded ad, so a load still in flight ends too.
    rewardedAd.reset();
    if (sdk) sdk->DestroyRewarded(rewardedAdUnitId);
    SettleSdk();
}

// ---- notices ----

void AdManager::ListenToRewardedAd(uint64_t adGeneration) {
    const eng::Ref<AdManager> self(this);
    eng::ads::AdListener listener;
    listener.onAdClosed = [self, adGeneration] {
        PostToFrame(self, [adGeneration](AdManager& ads) { ads.OnRewardedAdClosed(adGeneration); });
    };
    listener.onAdFailedToShow = [self, adGeneration](const eng::ads::AdError& error) {
        PostToFrame(self, [adGeneration, text = error.message](AdManager& ads) {
            ads.OnRewardedAdFailedToShow(adGeneration, text);
        });
    };
    listener.onAdPaid = [self](int64_t value, const std::string& currencyCode) {
        PostToFrame(self, [value, currencyCode](AdManager&) {
            eng::Log::Infof("리워드 광고 수익 발생: {0} {1}", value, currencyCode);
        });
    };
    listener.onAdImpression = [self] {
        PostToFrame(self, [](AdManager&) { eng::Log::Info("리워드 광고 노출이 기록되었습니다."); });
    };
    listener.onAdClicked = [self] {
        PostToFrame(self, [](AdManager&) { eng::Log::Info("리워드 광고가 클릭되었습니다."); });
    };
    listener.onUserEarnedReward = [self, adGeneration](const std::string& type, int amount) {
        PostToFrame(self, [adGeneration, type, amount](AdManager& ads) {
            ads.OnUserEarnedReward(adGeneration, type, amount);
        });
    };
    sdk->SetRewardedListener(rewardedAdUnitId, std::move(listener));
}

void AdManager::OnRewardedAdClosed(uint64_t adGeneration) {
    eng::Log::Info("리워드 광고가 닫혔습니다.");
    // A notice of an ad that has been replaced since says nothing about the current one.
    if (rewardedAd && rewardedAd->generation == adGeneration) {
        isRewardAdLoaded = false;
        LoadLater(Format::Rewarded, kReloadAfterClose);
    }
    // The show's own close listener, once.
    if (!rewardedShow || rewardedShow->adGeneration != adGeneration || rewardedShow->closed) return;
    rewardedShow->closed = true;
    eng::Log::Infof("리워드 광고가 닫혔습니다. 보상 획득 여부: {}",
                    rewardedShow->rewardEarned ? "True" : "False");
    if (rewardedShow->skipRewardIfNotReady && !rewardedShow->rewardEarned && !rewardedShow->granted) {
        eng::Log::Warning(
            "사용자가 광고를 완료하지 않았지만, skipRewardIfNotReady가 true여서 보상을 지급합니다.");
        GrantReward();
    }
}

void AdManager::OnRewardedAdFailedToShow(uint64_t adGeneration, const std::string& error) {
    eng::Log::Errorf("리워드 광고 표시 실패: {}", error);
    // The show that asked for it ends here: its reward action does not run, its failure action does.
    std::function<void()> onShowFailed;
    if (rewardedShow && rewardedShow->adGeneration == adGeneration) {
        if (!rewardedShow->granted) onShowFailed = std::move(rewardedShow->onShowFailed);
        rewardedShow.reset();
    }
    if (rewardedAd && rewardedAd->generation == adGeneration) {
        isRewardAdLoaded = false;
        LoadRewardedAd();
    }
    if (onShowFailed) onShowFailed();
}

void AdManager::OnUserEarnedReward(uint64_t adGeneration, const std::string& type, int amount) {
    if (!rewardedShow || rewardedShow->adGeneration != adGeneration) return;
    eng::Log::Infof("사용자에게 보상이 지급되었습니다: {0}, {1}", type, amount);
    rewardedShow->rewardEarned = true;
    // A close reported first may already have granted it: one show, one reward.
    if (!rewardedShow->granted) GrantReward();
}

void AdManager::GrantReward() {
    rewardedShow->granted = true;
    // Taken out first: the action may ask for the next show, which replaces this one.
    std::function<void()> action = std::move(rewardedShow->rewardAction);
    rewardedShow->rewardAction = nullptr;
    if (action) action();
}

// ---- show ----

void AdManager::ShowRewardedAd(std::function<void()> rewardAction, bool skipRewardIfNotReady,
                               std::function<void()> onShowFailed) {
    if (!isInitialized) {
        eng::Log::Warning("광고 SDK가 초기화되지 않았습니다.");
        if (skipRewardIfNotReady) {
            eng::Log::Warning("보상을 즉시 지급합니다.");
            if (rewardAction) rewardAction();
        }
        return;
    }
    if (isRewardAdLoaded && rewardedAd && sdk->CanShowRewarded(rewardedAdUnitId)) {
        eng::Log::Info("리워드 광고 표시");
        rewardedShow = RewardedShow{std::move(rewardAction), skipRewardIfNotReady, std::move(onShowFailed),
                                    rewardedAd->generation};
        sdk->ShowRewarded(rewardedAdUnitId);
        SettleSdk();
        isRewardAdLoaded = false;
        return;
    }
    eng::Log::Warning("리워드 광고가 준비되지 않았습니다. 광고 로드 중...");
    if (skipRewardIfNotReady) {
        eng::Log::Warning("보상을 즉시 지급합니다.");
        if (rewardAction) rewardAction();
    }
    if (!isLoadingRewardedAd) LoadRewardedAd();
}
