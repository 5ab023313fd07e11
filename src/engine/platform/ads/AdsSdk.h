#pragma once
// Stand-in for a mobile advertising SDK: rewarded and interstitial ads by unit id, served by a
// simulated network whose fill rate, latencies and failures come from AdsSettings.
//
// Like a real SDK, every report (initialisation, load results, notices, the presenter call) arrives on
// the SDK's own worker thread, never on the caller's: the game's wrapper hands each to the frame loop
// with eng::MainThread::Post. All methods are thread-safe and may be called from those reports.
//
// Per unit the SDK keeps at most one loaded ad and the unit's listener. An ad is shown once: showing
// consumes it, so CanShow is false until a new load succeeds. Headless, a shown ad runs
// showDurationSeconds and closes by itself; with a presenter set, it runs until ClosePresented.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/ads/AdError.h"
#include "engine/platform/ads/AdListener.h"
#include "engine/platform/ads/AdUnit.h"
#include "engine/platform/ads/AdsSettings.h"
#include "engine/platform/ads/ShowRequest.h"
#include "engine/platform/ads/TimedWorkQueue.h"

namespace eng::ads {

class AdsSdk {
  public:
    AdsSdk() = default;
    // Shutdown(). Must not run on the SDK's thread (from one of its own reports).
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Reports ok after initializeLatencySeconds (false when settings.failInitialize). The settings are
    // taken when no initialisation is done or under way; a call during one shares its report, a call
    // after a successful one reports ok at once and keeps the settings in force. After a failure, call
    // again (with new settings if wanted).
    void Initialize(AdsSettings settings, std::function<void(bool ok)> onInitialized);
    bool IsInitialized() const;

    // The unit's notices go to `listener` from now on, until the unit is destroyed.
    void SetRewardedListener(std::string_view unitId, AdListener listener);
    // Requests an ad; onLoaded runs exactly once on the SDK thread, after loadLatencySeconds (at once
    // when not initialised), unless Shutdown comes first. A newer load or a destroy of the unit ends a
    // load in flight with Cancelled. A load drops the unit's loaded ad, if any. The listener's
    // onAdLoaded / onAdFailedToLoad follow the callback (not for Cancelled). Throws std::runtime_error
    // (and requests nothing) when settings.throwOnLoad is set.
    void LoadRewarded(std::string_view unitId, LoadCallback onLoaded);
    bool CanShowRewarded(std::string_view unitId) const;
    // Notices: impression, paid, then after the show: earned reward and closed in the order of
    // rewardBeforeClose (closed alone when closed early). Without a showable ad: failed to show.
    void ShowRewarded(std::string_view unitId);
    // Forgets the unit: its loaded ad, its listener, and every notice of it not yet delivered.
    void DestroyRewarded(std::string_view unitId);

    void SetInterstitialListener(std::string_view unitId, AdListener listener);
    void LoadInterstitial(std::string_view unitId, LoadCallback onLoaded);
    bool CanShowInterstitial(std::string_view unitId) const;
    // Notices: impression, paid, then closed after the show.
    void ShowInterstitial(std::string_view unitId);
    void DestroyInterstitial(std::string_view unitId);

    // Windowed runs: called on the SDK thread after a show's impression to draw the simulated ad; the
    // ad then stays up until ClosePresented. Empty function: headless (ads close by themselves).
    void SetPresenter(std::function<void(const ShowRequest&)> presenter);
    // The user closed the presented ad of this unit. A rewarded ad earns its reward only when its
    // countdown has run out. Ignored when no ad of the unit is presented.
    void ClosePresented(std::string_view unitId);

    // Virtual time only (settings.virtualTime): moves the SDK's clock on by seconds (>= 0); reports
    // that fall due are still delivered on the SDK thread. Ignored on the steady clock.
    void AdvanceTime(double seconds);
    // Tests: waits until every report due by now has been delivered. False on time-out or when called
    // from the SDK thread.
    bool WaitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Drops every pending report and joins the SDK thread: once it returns nothing more is delivered,
    // and every later call is ignored. From a report it stops deliveries; the join waits for the
    // destructor.
    void Shutdown();

  private:
    using Key = std::pair<AdFormat, std::string>;
    struct Slot {
        uint64_t id = 0;  // unique per life of the slot: notices of an earlier life are dropped
        AdListener listener;
        bool loaded = false;
        uint64_t loadTicket = 0;  // the load in flight; 0 when none
        LoadCallback pendingLoad;
        bool presenting = false;
        double presentedAt = 0.0;  // seconds on the SDK clock
    };
    enum class InitState { NotStarted, Initializing, Initialized };

    void SetListener(AdFormat format, std::string_view unitId, AdListener listener);
    void Load(AdFormat format, std::string_view unitId, LoadCallback onLoaded);
    bool CanShow(AdFormat format, std::string_view unitId) const;
    void Show(AdFormat format, std::string_view unitId);
    void Destroy(AdFormat format, std::string_view unitId);

    Slot& SlotLocked(const Key& key);
    AdError LoadOutcomeLocked(const std::string& unitId);
    void CancelLoadLocked(Slot& slot);
    void ScheduleFailedToShowLocked(const Key& key, uint64_t slotId, AdError error);
    void ScheduleFinishLocked(const Key& key, uint64_t slotId, double delaySeconds, bool earned);

    // SDK thread.
    void CompleteInitialize();
    void CompleteLoad(const Key& key, uint64_t ticket, const AdError& outcome);
    void StartShow(const Key& key, uint64_t slotId, bool headless,
                   const std::function<void(const ShowRequest&)>& presenter, const ShowRequest& request);
    void FinishShow(const Key& key, uint64_t slotId, bool earned);
    // Copies the listener of a still-living slot; false when the slot was destroyed since.
    bool ListenerOf(const Key& key, uint64_t slotId, AdListener& out) const;

    mutable std::mutex mutex_;
    AdsSettings settings_;
    Random random_{1};
    InitState initState_ = InitState::NotStarted;
    std::vector<std::function<void(bool)>> pendingInit_;
    std::map<Key, Slot> slots_;
    std::function<void(const ShowRequest&)> presenter_;
    uint64_t nextSlotId_ = 1;
    uint64_t nextTicket_ = 1;
    bool shutDown_ = false;
    TimedWorkQueue queue_;  // last: its thread may run SDK work until it is joined
};

}  // namespace eng::ads
