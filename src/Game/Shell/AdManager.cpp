// AdManager: settings and start, initialisation, the stage flow's pause and resume, the return to the
// foreground, and the SDK's clock and reports.
#include "Game/Shell/AdManager.h"

#include <exception>
#include <utility>

#include "Game/Shell/AdSettings.h"
#include "Game/Shell/GameRoot.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/devtools/AdPresenter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdsSdk.h"

namespace {

constexpr float kInitRetryDelay = 3.f;          // seconds between initialisation attempts
constexpr float kFirstInterstitialDelay = 1.f;  // seconds after initialisation
constexpr float kResumeRewardedDelay = 1.f;     // seconds after the resume message
constexpr float kResumeInterstitialDelay = 2.5f;
constexpr float kForegroundReloadDelay = 1.f;  // seconds after the return to the foreground

}  // namespace

// Defined here and not in the header, because the unique_ptr members need the full types of the
// SDK and the presenter, which the header only forward-declares.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// ---- lifecycle ----

void AdManager::Start() {
    sdk = std::make_unique<eng::ads::AdsSdk>();
    if (showAdsOnScreen) presenter = std::make_unique<eng::devtools::AdPresenter>(*sdk);
    // Without an engine instance the SDK is not tied to the frames, and Update and SettleSdk then
    // do nothing.
    const eng::Engine* engine = eng::Engine::Instance();
    sdkFollowsFrames = engine && engine->GetOptions().virtualClock;
    // The settings may arrive after this component is gone, so the callback holds a Ref and checks
    // it before the call.
    eng::Ref<AdManager> self(this);
    eng::Assets::Load<AdSettings>(AdSettings::kAddress, [self](AdSettings* settings) {
        if (self.IsAlive()) self->OnSettingsLoaded(settings);
    });
}

void AdManager::Update() {
    if (!sdkFollowsFrames || !sdk) return;
    // Moved by the time since the last move (not the float frame time), so the two clocks never drift.
    const double now = eng::Time::UnscaledTimeSinceStart();
    // If the SDK was last moved to 2.50 s and the frame starts at 2.52 s, it advances by 0.02 s.
    // Nothing moves when no time has passed.
    if (now > sdkClockAt) sdk->AdvanceTime(now - sdkClockAt);
    sdkClockAt = now;
    SettleSdk();
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused) return;  // going to the background changes nothing here
    if (eng::Platform::Kind() == eng::PlatformKind::IOS)
        eng::Log::Info("iOS 앱이 포그라운드로 돌아왔습니다. 광고 상태 확인 중...");
    // The state is tested now and, through onlyWhenMissing, again when the wait ends, since
    // another load may have begun in that second. Before initialisation or during a pause the load
    // itself is refused by CanLoad.
    if (!isRewardAdLoaded && !isLoadingRewardedAd) LoadLater(Format::Rewarded, kForegroundReloadDelay, true);
    if (!isInterAdLoaded && !isLoadingInterstitialAd)
        LoadLater(Format::Interstitial, kForegroundReloadDelay, true);
}

void AdManager::OnDestroy() {
    // No report arrives after this; the ones already posted find this component gone and do nothing.
    presenter.reset();
    if (sdk) sdk->Shutdown();
}

// ---- settings and start ----

void AdManager::OnSettingsLoaded(const AdSettings* settings) {
    if (!settings) {
        eng::Log::Errorf(
            "AdManager: the settings asset '{}' did not load, so no ad is shown (every show "
            "request runs the caller's action at once)",
            AdSettings::kAddress);
        return;
    }
    // Problems are only logged and do not stop the start; just a missing unit id does, further
    // down.
    for (const std::string& problem : settings->Problems())
        eng::Log::Errorf("AdManager: settings asset '{}': {}", AdSettings::kAddress, problem);
    // Kept as a member because InitializeAds may run again on a retry, long after this callback
    // has returned.
    sdkSettings = settings->network.sdk;
    sdkSettings.virtualTime = sdkFollowsFrames;
    ChooseAdUnits(*settings);
    // One missing id is enough to stop both kinds. InitializeAds is then not called, so
    // isInitialized stays false and the show requests take their not-initialised path.
    if (rewardedAdUnitId.empty() || interstitialAdUnitId.empty()) {
        eng::Log::Errorf("AdManager: this platform has no ad units in '{}', so no ad is shown",
                         AdSettings::kAddress);
        return;
    }
    InitializeAds();
}

void AdManager::ChooseAdUnits(const AdSettings& settings) {
    // A kind that matches no case would leave both ids empty, which OnSettingsLoaded treats as
    // having no ad units.
    switch (eng::Platform::Kind()) {
        case eng::PlatformKind::Android:
            rewardedAdUnitId = settings.adUnitIdAndroid_Reward;
            interstitialAdUnitId = settings.adUnitIdAndroid_Interstitial;
            eng::Log::Info("Android 플랫폼 광고 ID 설정");
            break;
        case eng::PlatformKind::IOS:
            rewardedAdUnitId = settings.adUnitIdIOS_Reward;
            interstitialAdUnitId = settings.adUnitIdIOS_Interstitial;
            eng::Log::Info("iOS 플랫폼 광고 ID 설정");
            break;
        case eng::PlatformKind::Other:
            rewardedAdUnitId = settings.testAdUnitId_Reward;
            interstitialAdUnitId = settings.testAdUnitId_Interstitial;
            eng::Log::Info("테스트 광고 ID 설정 (에디터 또는 기타 플랫폼)");
            break;
    }
}

// Repeats itself every 3 s while there is no network or the SDK fails, with no limit on the
// attempts. The outcome arrives later in OnInitialized, on the frame thread.
void AdManager::InitializeAds() {
    if (!eng::Platform::InternetReachable()) {
        eng::Log::Warning("네트워크 연결이 없습니다. 광고 초기화 지연됩니다.");
        After(kInitRetryDelay, [](AdManager& ads) { ads.InitializeAds(); });
        return;
    }
    if (isInitialized) return;
    try {
        eng::Log::Info("광고 SDK 초기화 시작...");
        sdkClockAt = eng::Time::UnscaledTimeSinceStart();  // the SDK's virtual clock starts at 0 here
        // The Ref is made here on the frame thread; the SDK's callback only passes it on and
        // leaves the component itself to the posted action.
        sdk->Initialize(sdkSettings, [self = eng::Ref<AdManager>(this)](bool ok) {
            PostToFrame(self, [ok](AdManager& ads) { ads.OnInitialized(ok); });
        });
        SettleSdk();
    } catch (const std::exception& e) {
        eng::Log::Errorf("광고 초기화 중 오류: {}", e.what());
        After(kInitRetryDelay, [](AdManager& ads) { ads.InitializeAds(); });
    }
}

void AdManager::OnInitialized(bool ok) {
    if (!ok) {
        eng::Log::Error("광고 초기화 중 오류: the advertising SDK reported that its initialisation failed");
        After(kInitRetryDelay, [](AdManager& ads) { ads.InitializeAds(); });
        return;
    }
    // A second success report must not start the first loads again.
    if (isInitialized) return;
    isInitialized = true;
    eng::Log::Info("광고 SDK 초기화 완료");
    LoadRewardedAd();
    // This wait carries the current generation. A pause within that second voids it, and the
    // resume then schedules the interstitial itself.
    LoadLater(Format::Interstitial, kFirstInterstitialDelay);
}

// ---- the stage flow's pause and resume ----

void AdManager::PauseAdOperations(bool pause) {
    if (pause) {
        eng::Log::Info("광고 관련 작업 일시 중지 (스테이지 전환 중)");
        adOperationsPaused = true;
        // Whatever was scheduled or requested before now is void: retries, time-outs and results alike.
        ++rewardedGeneration;
        ++interstitialGeneration;
        // The results that would have cleared these flags are now ignored. Left set, they would
        // make each later load return at once, even after the resume.
        isLoadingRewardedAd = false;
        isLoadingInterstitialAd = false;
        // Each kind has its own try, so a failure while dropping the rewarded ad does not keep the
        // interstitial one alive. The loaded flags are cleared after both, whether or not either
        // threw.
        try {
            DestroyRewardedAd();
        } catch (const std::exception& e) {
            eng::Log::Warningf("리워드 광고 정리 중 오류: {}", e.what());
        }
        try {
            DestroyInterstitialAd();
        } catch (const std::exception& e) {
            eng::Log::Warningf("전면 광고 정리 중 오류: {}", e.what());
        }
        isInterAdLoaded = false;
        isRewardAdLoaded = false;
        return;
    }
    eng::Log::Info("광고 관련 작업 재개");
    adOperationsPaused = false;
    rewardedAdRetryCount = 0;
    interstitialAdRetryCount = 0;
    // Both loads are skipped if an ad is loaded or loading by then, so a repeated resume does not
    // discard a fresh ad.
    LoadLater(Format::Rewarded, kResumeRewardedDelay, true);
    LoadLater(Format::Interstitial, kResumeInterstitialDelay, true);
}

// ---- helpers ----

bool AdManager::CanLoad() const {
    // Before the SDK is initialised its completion loads both kinds; during a stage change the resume does.
    return sdk && isInitialized && !adOperationsPaused;
}

void AdManager::LoadLater(Format format, float seconds, bool onlyWhenMissing) {
    const bool rewarded = format == Format::Rewarded;
    // Read when the wait is scheduled and compared when it ends. Scheduled at generation 7, the
    // load is dropped if a pause or another request has made it 8. Of several waits under one
    // generation, the first to issue a request therefore cancels the rest.
    const uint64_t generation = rewarded ? rewardedGeneration : interstitialGeneration;
    After(seconds, [rewarded, generation, onlyWhenMissing](AdManager& ads) {
        if (rewarded) {
            if (ads.rewardedGeneration != generation) return;
            if (onlyWhenMissing && (ads.isRewardAdLoaded || ads.isLoadingRewardedAd)) return;
            ads.LoadRewardedAd();
        } else {
            if (ads.interstitialGeneration != generation) return;
            if (onlyWhenMissing && (ads.isInterAdLoaded || ads.isLoadingInterstitialAd)) return;
            ads.LoadInterstitialAd();
        }
    });
}

void AdManager::After(float seconds, std::function<void(AdManager&)> action) {
    GameRoot* root = GameRoot::GetInstance();
    // A dropped step is not rescheduled, so a retry chain ends here until something else asks for
    // a load.
    if (!root) {
        eng::Log::Warning("AdManager: there is no game root to wait on; a delayed ad step is dropped");
        return;
    }
    root->WaitTimeAndCallback(seconds, [self = eng::Ref<AdManager>(this), action = std::move(action)] {
        if (AdManager* ads = self.Get(); ads && self.IsAlive()) action(*ads);
    });
}

// Static, so that a call from the SDK's thread needs no access to the component. The Ref is
// resolved only inside the posted action, on the frame thread.
void AdManager::PostToFrame(eng::Ref<AdManager> self, std::function<void(AdManager&)> action) {
    eng::MainThread::Post([self, action = std::move(action)] {
        if (AdManager* ads = self.Get(); ads && self.IsAlive()) action(*ads);
    });
}

void AdManager::SettleSdk() {
    // Off the virtual clock the first test fails and nothing blocks. If the wait fails, it is only
    // logged and the caller carries on.
    if (sdkFollowsFrames && sdk && !sdk->WaitForIdle())
        eng::Log::Warning("AdManager: the advertising SDK did not deliver its due reports in time");
}
