/*
 * Simulates an ad SDK in process: the settings decide outcomes, delays and payments. Public calls
 * change the slots under mutex_ and schedule what follows on queue_; the scheduled tasks lock
 * again to read state, then let go before they call a receiver. Initialize must have completed
 * before Load works, and Load before Show. A ticket marks the current load and an id the current
 * slot, so a late completion for a replaced load or a destroyed unit reaches nobody. Shutdown is
 * final: later calls find shutDown_ set and do nothing.
 */
#include "engine/platform/ads/AdsSdk.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace eng::ads {
namespace {

std::string_view FormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

// Adds the format and unit to a short reason: "no fill" for rewarded unit 'a' becomes "no fill
// (rewarded unit 'a')".
AdError MakeError(AdErrorCode code, std::string_view what, AdFormat format, std::string_view unitId) {
    return AdError{code, fmt::format("{} ({} unit '{}')", what, FormatName(format), unitId)};
}

}  // namespace

// Scheduled tasks capture this, so the queue has to be stopped before the members go.
AdsSdk::~AdsSdk() {
    Shutdown();
}

// The call that starts initialisation supplies the settings. One made while that is under way only
// adds its callback, and one made after success only gets true reported; their settings are
// ignored. A failed attempt goes back to NotStarted, so the next call starts again with its own
// settings.
void AdsSdk::Initialize(AdsSettings settings, std::function<void(bool ok)> onInitialized) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    if (initState_ == InitState::Initialized) {
        // Queued, not called here: mutex_ is held, and the callback may call back into the SDK.
        if (onInitialized) queue_.Schedule(0.0, [cb = std::move(onInitialized)] { cb(true); });
        return;
    }
    if (onInitialized) pendingInit_.push_back(std::move(onInitialized));
    if (initState_ == InitState::Initializing) return;

    settings_ = std::move(settings);
    random_.Seed(settings_.randomSeed);
    queue_.UseVirtualTime(settings_.virtualTime);
    initState_ = InitState::Initializing;
    queue_.Schedule(settings_.initializeLatencySeconds, [this] { CompleteInitialize(); });
}

void AdsSdk::CompleteInitialize() {
    std::vector<std::function<void(bool)>> reports;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        if (initState_ != InitState::Initializing) return;
        ok = !settings_.failInitialize;
        initState_ = ok ? InitState::Initialized : InitState::NotStarted;
        // Taken out under the lock and called after it, so a callback may call Initialize again
        // after a failure; its new callback then lands in the emptied pendingInit_ and waits for
        // the next attempt.
        reports.swap(pendingInit_);
    }
    for (const auto& report : reports) report(ok);
}

bool AdsSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initState_ == InitState::Initialized;
}

void AdsSdk::SetRewardedListener(std::string_view unitId, AdListener listener) {
    SetListener(AdFormat::Rewarded, unitId, std::move(listener));
}
void AdsSdk::LoadRewarded(std::string_view unitId, LoadCallback onLoaded) {
    Load(AdFormat::Rewarded, unitId, std::move(onLoaded));
}
bool AdsSdk::CanShowRewarded(std::string_view unitId) const {
    return CanShow(AdFormat::Rewarded, unitId);
}
void AdsSdk::ShowRewarded(std::string_view unitId) {
    Show(AdFormat::Rewarded, unitId);
}
void AdsSdk::DestroyRewarded(std::string_view unitId) {
    Destroy(AdFormat::Rewarded, unitId);
}

void AdsSdk::SetInterstitialListener(std::string_view unitId, AdListener listener) {
    SetListener(AdFormat::Interstitial, unitId, std::move(listener));
}
void AdsSdk::LoadInterstitial(std::string_view unitId, LoadCallback onLoaded) {
    Load(AdFormat::Interstitial, unitId, std::move(onLoaded));
}
bool AdsSdk::CanShowInterstitial(std::string_view unitId) const {
    return CanShow(AdFormat::Interstitial, unitId);
}
void AdsSdk::ShowInterstitial(std::string_view unitId) {
    Show(AdFormat::Interstitial, unitId);
}
void AdsSdk::DestroyInterstitial(std::string_view unitId) {
    Destroy(AdFormat::Interstitial, unitId);
}

// Needs mutex_ held. Finds or creates the unit's slot; a unit destroyed and created again gets a
// new id from the counter, so tasks that carry the old id no longer match. The reference holds
// until the slot is erased, since map nodes do not move.
AdsSdk::Slot& AdsSdk::SlotLocked(const Key& key) {
    auto [it, inserted] = slots_.try_emplace(key);
    if (inserted) it->second.id = nextSlotId_++;
    return it->second;
}

void AdsSdk::SetListener(AdFormat format, std::string_view unitId, AdListener listener) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    SlotLocked(Key{format, std::string(unitId)}).listener = std::move(listener);
}

// Needs mutex_ held. Forced failures and test units return before random_ is used, so they do not
// shift the seeded sequence that other units draw from.
AdError AdsSdk::LoadOutcomeLocked(const std::string& unitId) {
    // Forced failures win over everything, test units included, so the game's retry paths can be driven.
    switch (settings_.failLoadKind) {
        case LoadFailKind::NoFill:
            return AdError{AdErrorCode::NoFill, "no fill"};
        case LoadFailKind::NetworkError:
            return AdError{AdErrorCode::NetworkError, "network error"};
        case LoadFailKind::Internal:
            return AdError{AdErrorCode::Internal, "internal error"};
        case LoadFailKind::None:
            break;
    }
    const std::string& prefix = settings_.testUnitPrefix;
    // Every string starts with an empty prefix, so without the first check an empty setting would
    // make every unit a test unit.
    if (!prefix.empty() && unitId.starts_with(prefix)) return {};
    if (!random_.Chance(settings_.fillRate)) return AdError{AdErrorCode::NoFill, "no fill"};
    return {};
}

// Needs mutex_ held. Ticket 0 means no load is under way; setting it makes the scheduled
// CompleteLoad find a mismatch and return. Only the load's own callback hears Cancelled, through
// the queue; the listener is not told.
void AdsSdk::CancelLoadLocked(Slot& slot) {
    if (slot.loadTicket == 0) return;
    slot.loadTicket = 0;
    if (!slot.pendingLoad) return;
    queue_.Schedule(0.0, [cb = std::move(slot.pendingLoad)] {
        cb(false, AdError{AdErrorCode::Cancelled, "load cancelled"});
    });
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    slot.pendingLoad = nullptr;
}

void AdsSdk::Load(AdFormat format, std::string_view unitId, LoadCallback onLoaded) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    // Refused before a slot is touched: the load callback gets the error, while the listener hears
    // nothing.
    if (initState_ != InitState::Initialized) {
        if (onLoaded) {
            queue_.Schedule(0.0, [cb = std::move(onLoaded),
                                  error = MakeError(AdErrorCode::NotInitialized, "SDK not initialised",
                                                    format, unitId)] { cb(false, error); });
        }
        return;
    }
    // Thrown before any slot changes, so an ad already loaded for the unit stays loaded.
    if (settings_.throwOnLoad) {
        throw std::runtime_error(
            fmt::format("{} load of unit '{}' threw (throwOnLoad)", FormatName(format), unitId));
    }
    Key key{format, std::string(unitId)};
    Slot& slot = SlotLocked(key);
    // Must come before the new ticket and callback are stored, or it would cancel the load being
    // started. A reload also gives up an ad that was loaded but not shown.
    CancelLoadLocked(slot);
    slot.loaded = false;
    slot.loadTicket = nextTicket_++;
    slot.pendingLoad = std::move(onLoaded);

    // Decided now, so random draws follow the order of the Load calls; only the report waits for
    // the latency.
    AdError outcome = LoadOutcomeLocked(key.second);
    if (outcome.code != AdErrorCode::None) outcome = MakeError(outcome.code, outcome.message, format, unitId);
    queue_.Schedule(settings_.loadLatencySeconds,
                    [this, key, ticket = slot.loadTicket, outcome] { CompleteLoad(key, ticket, outcome); });
}

// Ends a load in two steps: the slot is updated under the lock, then the load callback and after
// it the listener are called without it.
void AdsSdk::CompleteLoad(const Key& key, uint64_t ticket, const AdError& outcome) {
    const bool loaded = outcome.code == AdErrorCode::None;
    LoadCallback report;
    uint64_t slotId = 0;
    {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(key);
        // If load 7 was replaced by load 8, the slot holds 8 when the task for 7 runs, so that
        // task stops here and only 8 completes.
        if (it == slots_.end() || it->second.loadTicket != ticket) return;
        Slot& slot = it->second;
        slot.loadTicket = 0;
        slot.loaded = loaded;
        report = std::move(slot.pendingLoad);
        slot.pendingLoad = nullptr;
        slotId = slot.id;
    }
    if (report) report(loaded, outcome);
    // The callback may have destroyed or reloaded the unit; the listener hears only of a living slot.
    AdListener listener;
    if (!ListenerOf(key, slotId, listener)) return;
    if (loaded) {
        if (listener.onAdLoaded) listener.onAdLoaded();
    } else if (listener.onAdFailedToLoad) {
        listener.onAdFailedToLoad(outcome);
    }
}

bool AdsSdk::CanShow(AdFormat format, std::string_view unitId) const {
    std::lock_guard lock(mutex_);
    if (shutDown_ || initState_ != InitState::Initialized) return false;
    auto it = slots_.find(Key{format, std::string(unitId)});
    return it != slots_.end() && it->second.loaded;
}

// Needs mutex_ held. The listener is looked up when the task runs, so one set in the meantime gets
// the notice.
void AdsSdk::ScheduleFailedToShowLocked(const Key& key, uint64_t slotId, AdError error) {
    queue_.Schedule(0.0, [this, key, slotId, error = std::move(error)] {
        AdListener listener;
        if (ListenerOf(key, slotId, listener) && listener.onAdFailedToShow) listener.onAdFailedToShow(error);
    });
}

void AdsSdk::ScheduleFinishLocked(const Key& key, uint64_t slotId, double delaySeconds, bool earned) {
    queue_.Schedule(delaySeconds, [this, key, slotId, earned] { FinishShow(key, slotId, earned); });
}

// Only checks and schedules; every notice, failures included, arrives later through the queue.
// Without a presenter the end of the show is scheduled here as well; with one, the show stays open
// until ClosePresented.
void AdsSdk::Show(AdFormat format, std::string_view unitId) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    const Key key{format, std::string(unitId)};
    auto it = slots_.find(key);
    if (it == slots_.end()) return;  // no listener and no ad: nobody to tell
    Slot& slot = it->second;
    if (initState_ != InitState::Initialized) {
        ScheduleFailedToShowLocked(
            key, slot.id, MakeError(AdErrorCode::NotInitialized, "SDK not initialised", format, unitId));
        return;
    }
    if (!slot.loaded) {
        ScheduleFailedToShowLocked(key, slot.id,
                                   MakeError(AdErrorCode::NotLoaded, "no loaded ad to show", format, unitId));
        return;
    }
    slot.loaded = false;  // shown once, whatever happens next
    if (settings_.failShowKind == ShowFailKind::FailedToShow) {
        ScheduleFailedToShowLocked(key, slot.id,
                                   MakeError(AdErrorCode::FailedToShow, "ad failed to show", format, unitId));
        return;
    }

    const bool rewarded = format == AdFormat::Rewarded;
    const bool headless = !presenter_;
    const double duration = std::max(0.0, settings_.showDurationSeconds);
    ShowRequest request;
    request.format = format;
    request.unitId = key.second;
    request.countdownSeconds = duration;
    if (rewarded) {
        request.rewardType = settings_.rewardType;
        request.rewardAmount = settings_.rewardAmount;
    }
    // The presenter and request are copied into the task, so a later SetPresenter does not affect
    // this show.
    queue_.Schedule(0.0, [this, key, slotId = slot.id, headless, presenter = presenter_, request] {
        StartShow(key, slotId, headless, presenter, request);
    });
    if (headless) {
        const bool closesEarly = rewarded && settings_.userClosesEarly;
        // With a duration of 30 s, a rewarded ad closed early ends after 15 s without a reward;
        // otherwise it ends after 30 s with one. Interstitials run in full and earn nothing.
        ScheduleFinishLocked(key, slot.id, closesEarly ? duration / 2.0 : duration, rewarded && !closesEarly);
    } else {
        slot.presenting = true;
        // Watching time counts from the Show call, not from when the presenter is called.
        slot.presentedAt = queue_.Now();
    }
}

// Reports impression, payment and click in that order, then calls the presenter. The slot is
// looked up again before each step, because a receiver may destroy the unit or replace its
// listener in between.
void AdsSdk::StartShow(const Key& key, uint64_t slotId, bool headless,
                       const std::function<void(const ShowRequest&)>& presenter, const ShowRequest& request) {
    AdListener listener;
    if (!ListenerOf(key, slotId, listener)) return;
    if (listener.onAdImpression) listener.onAdImpression();

    int64_t paidMicros = 0;
    std::string currency;
    bool clicks = false;
    {
        std::lock_guard lock(mutex_);
        paidMicros = settings_.paidValueMicros;
        currency = settings_.paidCurrencyCode;
        // Clicks are simulated only when no presenter is there.
        clicks = headless && settings_.userClicks;
    }
    if (paidMicros > 0 && ListenerOf(key, slotId, listener) && listener.onAdPaid) {
        listener.onAdPaid(paidMicros, currency);
    }
    if (clicks && ListenerOf(key, slotId, listener) && listener.onAdClicked) listener.onAdClicked();
    if (presenter && ListenerOf(key, slotId, listener)) presenter(request);
}

void AdsSdk::FinishShow(const Key& key, uint64_t slotId, bool earned) {
    std::string rewardType;
    int rewardAmount = 0;
    bool rewardFirst = true;
    {
        std::lock_guard lock(mutex_);
        rewardType = settings_.rewardType;
        rewardAmount = settings_.rewardAmount;
        rewardFirst = settings_.rewardBeforeClose;
    }
    // Each notice re-checks the slot: a receiver may destroy the unit in between.
    AdListener listener;
    auto reward = [&] {
        if (earned && ListenerOf(key, slotId, listener) && listener.onUserEarnedReward) {
            listener.onUserEarnedReward(rewardType, rewardAmount);
        }
    };
    auto close = [&] {
        if (ListenerOf(key, slotId, listener) && listener.onAdClosed) listener.onAdClosed();
    };
    // Either order can occur, so a receiver must not take the close as a sign that no reward
    // follows.
    if (rewardFirst) {
        reward();
        close();
    } else {
        close();
        reward();
    }
}

// Copies the listener out so that the caller can run it without mutex_. Gives false after
// shutdown, and when the unit is gone or was created again under another id. True does not mean a
// function is set: a slot made by Load alone has an empty listener.
bool AdsSdk::ListenerOf(const Key& key, uint64_t slotId, AdListener& out) const {
    std::lock_guard lock(mutex_);
    if (shutDown_) return false;
    auto it = slots_.find(key);
    if (it == slots_.end() || it->second.id != slotId) return false;
    out = it->second.listener;
    return true;
}

void AdsSdk::Destroy(AdFormat format, std::string_view unitId) {
    Slot forgotten;  // its listener is released after the lock: a receiver's destructor may call us
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    auto it = slots_.find(Key{format, std::string(unitId)});
    if (it == slots_.end()) return;
    // Comes before the move, while the slot still holds the callback, so a load under way is
    // reported as Cancelled.
    CancelLoadLocked(it->second);
    forgotten = std::move(it->second);
    slots_.erase(it);
}

void AdsSdk::SetPresenter(std::function<void(const ShowRequest&)> presenter) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    presenter_ = std::move(presenter);
}

void AdsSdk::ClosePresented(std::string_view unitId) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    // The caller gives only the unit id, so both formats are tried. Clearing presenting makes a
    // second close of the same show do nothing.
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
        const Key key{format, std::string(unitId)};
        auto it = slots_.find(key);
        if (it == slots_.end() || !it->second.presenting) continue;
        Slot& slot = it->second;
        slot.presenting = false;
        // With a duration of 30 s, closing after 29 s earns nothing and after 30 s earns the
        // reward. A negative duration counts as 0, as in Show.
        const bool watched = queue_.Now() - slot.presentedAt >= std::max(0.0, settings_.showDurationSeconds);
        ScheduleFinishLocked(key, slot.id, 0.0, format == AdFormat::Rewarded && watched);
    }
}

void AdsSdk::AdvanceTime(double seconds) {
    queue_.AdvanceTime(seconds);
}

bool AdsSdk::WaitForIdle(std::chrono::milliseconds timeout) {
    return queue_.WaitForIdle(timeout);
}

void AdsSdk::Shutdown() {
    // Receivers are released outside the lock: their destructors may call back into the SDK.
    std::map<Key, Slot> slots;
    std::vector<std::function<void(bool)>> pendingInit;
    std::function<void(const ShowRequest&)> presenter;
    {
        std::lock_guard lock(mutex_);
        // From here on ListenerOf refuses, so notices not yet delivered are dropped. Callbacks
        // still waiting for initialisation or a load are released without being called. A second
        // call, such as the destructor's, finds nothing left to release.
        shutDown_ = true;
        slots.swap(slots_);
        pendingInit.swap(pendingInit_);
        presenter.swap(presenter_);
    }
    // Called without mutex_, which a task still running may need in order to finish.
    queue_.Stop();
}

}  // namespace eng::ads
