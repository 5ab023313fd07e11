#pragma once
// AdManager: the advertising wrapper, a component on the game root's object. It initialises the
// advertising SDK, keeps one rewarded and one interstitial ad loaded, retries failed loads on fixed
// back-off schedules, shows an ad on request and tells the caller when to grant the reward or go on,
// drops its ads while a next stage loads and reloads them after, and refills missing ads when the app
// returns to the foreground. Its units and the simulated network come from the settings asset
// "AdSettings" (AdSettings.h).
//
// Threads: the SDK reports on its own thread; every report is posted to the frame thread
// (eng::MainThread::Post) and handled there, so all state and every caller's action live on the frame
// thread. On the engine's virtual clock (tests, --fast) the SDK's clock follows the frames.
//
// Every wait is a delayed action on the game root that holds an eng::Ref to this component and skips a
// dead one. Each kind keeps a generation, raised by every load request, by a load's time-out and by a
// pause: a wait or an SDK result that was issued under an older generation does nothing. So a time-out
// ends only its own request, a late result of an abandoned request is ignored, and the retries and
// time-outs scheduled before a pause never run (the resume schedules fresh loads).
//
// Back-off: rewarded failures wait 2, 4, 8, 16 s, then 900 s and the count starts again; without a
// network 5 + 2n s; when the request throws 5 + 3n s; a request with no result after 15 s is abandoned
// and retried after 1.5^n s (n: the count before this failure). Interstitial failures wait 2, 4, 8, 16 s
// and stop after the fifth, until something asks for a load again; a throwing request retries after 5 s.
//
// Sections: caller's operations · state · lifecycle · private: settings and start · loads · notices ·
// helpers
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/ads/AdError.h"
#include "engine/platform/ads/AdUnit.h"
#include "engine/platform/ads/AdsSettings.h"

namespace eng::ads {
class AdsSdk;
}
class AdSettings;
namespace eng::devtools {
class AdPresenter;
}  // namespace eng::devtools

class AdManager : public eng::Component {
  public:
    static constexpr int32_t MAX_RETRY_COUNT = 5;
    static constexpr float INITIAL_RETRY_DELAY = 1.0f;  // seconds, the base of the doubling back-off

    AdManager();
    ~AdManager() override;

    // Window runs draw a shown ad (the simulated full-screen ad with its countdown and close button);
    // headless runs and tests let it close by itself after its set time, unseen. Set before start-up.
    static void SetShowAdsOnScreen(bool show) { showAdsOnScreen = show; }

    // ---- caller's operations ----
    // Shows the rewarded ad. `rewardAction` runs once when the SDK reports the earned reward; with
    // `skipRewardIfNotReady` also at once when no ad can be shown, and when the ad closes unearned. It
    // runs at most once per call, whatever order the SDK reports the reward and the close in, and not at
    // all when the SDK reports that the ad failed to show: then `onShowFailed` runs instead, once, for a
    // caller that has already given something up for the ad.
    void ShowRewardedAd(std::function<void()> rewardAction, bool skipRewardIfNotReady,
                        std::function<void()> onShowFailed = {});
    // Shows the interstitial ad. `onAdClosed` runs once when the shown ad closes, or at once when no ad
    // can be shown.
    void ShowInterstitialAd(std::function<void()> onAdClosed);
    // The stage flow's message "PauseAdOperations": true before a next stage loads (both ads dropped,
    // nothing loads until the resume), false once it has (retry counts 0; the rewarded ad loads 1 s later
    // and the interstitial 2.5 s later, each unless it is loaded or loading).
    void PauseAdOperations(bool pause);

    // ---- state ----
    bool IsInitialized() const { return isInitialized; }
    bool IsRewardAdLoaded() const { return isRewardAdLoaded; }
    bool IsInterAdLoaded() const { return isInterAdLoaded; }
    bool IsLoadingRewardedAd() const { return isLoadingRewardedAd; }
    bool IsLoadingInterstitialAd() const { return isLoadingInterstitialAd; }
    int32_t RewardedAdRetryCount() const { return rewardedAdRetryCount; }
    int32_t InterstitialAdRetryCount() const { return interstitialAdRetryCount; }
    bool AdOperationsPaused() const { return adOperationsPaused; }
    // The units chosen for the running platform; empty until the settings have arrived.
    const std::string& RewardedAdUnitId() const { return rewardedAdUnitId; }
    const std::string& InterstitialAdUnitId() const { return interstitialAdUnitId; }
    // The SDK stand-in this component owns (a windowed presenter attaches to it); null before Start.
    eng::ads::AdsSdk* Sdk() const { return sdk.get(); }

  protected:
    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    using Format = eng::ads::AdFormat;
    // The ad the SDK holds for a unit, told apart from earlier ones by the generation that loaded it.
    struct LoadedAd {
        uint64_t generation = 0;
    };
    // One rewarded show, kept until the next one: a reward reported after the close still finds it.
    struct RewardedShow {
        std::function<void()> rewardAction;
        bool skipRewardIfNotReady = false;
        std::function<void()> onShowFailed;
        uint64_t adGeneration = 0;
        bool rewardEarned = false;
        bool granted = false;  // rewardAction has run
        bool closed = false;
    };
    struct InterstitialShow {
        std::function<void()> onAdClosed;
        uint64_t adGeneration = 0;
    };

    // ---- settings and start (AdManager.cpp) ----
    void OnSettingsLoaded(const AdSettings* settings);
    void ChooseAdUnits(const AdSettings& settings);
    void InitializeAds();
    void OnInitialized(bool ok);

    // ---- loads (AdManagerRewarded.cpp, AdManagerInterstitial.cpp) ----
    bool CanLoad() const;
    void LoadRewardedAd();
    void OnRewardedLoaded(uint64_t request, bool loaded, const eng::ads::AdError& error);
    void OnRewardedTimeOut(uint64_t request);
    void LoadInterstitialAd();
    void OnInterstitialLoaded(uint64_t request, bool loaded, const eng::ads::AdError& error);
    // A load `seconds` from now, skipped when the kind's generation has moved on by then (and, with
    // `onlyWhenMissing`, when an ad of the kind is loaded or loading).
    void LoadLater(Format format, float seconds, bool onlyWhenMissing = false);
    void DestroyRewardedAd();
    void DestroyInterstitialAd();

    // ---- notices ----
    void ListenToRewardedAd(uint64_t adGeneration);
    void OnRewardedAdClosed(uint64_t adGeneration);
    void OnRewardedAdFailedToShow(uint64_t adGeneration, const std::string& error);
    void OnUserEarnedReward(uint64_t adGeneration, const std::string& type, int amount);
    void GrantReward();
    void ListenToInterstitialAd(uint64_t adGeneration);
    void OnInterstitialAdClosed(uint64_t adGeneration);
    void OnInterstitialAdFailedToShow(uint64_t adGeneration, const std::string& error);

    // ---- helpers ----
    // Runs `action(*this)` `seconds` from now on the game root; skipped once this component is gone.
    void After(float seconds, std::function<void(AdManager&)> action);
    // Runs `action` on the frame thread at its next frame, unless `self` is gone by then. For the SDK's
    // reports: callable on any thread (`self` is made on the frame thread, when the report is asked for).
    static void PostToFrame(eng::Ref<AdManager> self, std::function<void(AdManager&)> action);
    // On the virtual clock: waits until the SDK has posted every report due now, so what a call caused
    // reaches the next frame's drain whatever the threads' timing.
    void SettleSdk();

    std::unique_ptr<eng::ads::AdsSdk> sdk;
    // The simulated full-screen ad of window runs; destroyed before the SDK it listens to.
    std::unique_ptr<eng::devtools::AdPresenter> presenter;
    eng::ads::AdsSettings sdkSettings;
    static inline bool showAdsOnScreen = false;
    bool sdkFollowsFrames = false;  // the engine runs on a virtual clock
    double sdkClockAt = 0.0;        // unscaled seconds up to which the SDK's clock has been moved

    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;

    bool isInitialized = false;
    bool isRewardAdLoaded = false;
    bool isInterAdLoaded = false;
    bool isLoadingRewardedAd = false;
    bool isLoadingInterstitialAd = false;
    int32_t rewardedAdRetryCount = 0;
    int32_t interstitialAdRetryCount = 0;
    bool adOperationsPaused = false;

    uint64_t rewardedGeneration = 0;
    uint64_t interstitialGeneration = 0;
    std::optional<LoadedAd> rewardedAd;
    std::optional<LoadedAd> interstitialAd;
    std::optional<RewardedShow> rewardedShow;
    std::optional<InterstitialShow> interstitialShow;
};
