/*
 * Drives the ads SDK through whole ad lifetimes (initialise, load, show, close, destroy, shut
 * down) and compares the exact order of its reports with expected lists of short strings. A
 * Session pairs an SDK with a Recorder: callbacks and listeners append text from the SDK's thread,
 * and the test thread drains it with Take. Most tests run on virtual time, so they call Advance,
 * which moves the clock and waits for the SDK to go idle, before they read anything. Take returns
 * only what is new, so each check also proves that nothing unexpected arrived since the previous
 * one. The last test uses the real clock and a bounded wait instead.
 */
#include "engine/platform/ads/AdsSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace eng::ads {
namespace {

using Events = std::vector<std::string>;

constexpr const char* kGameRewarded = "game/rewarded";  // not a test unit: subject to the fill rate
constexpr const char* kGameInterstitial = "game/interstitial";

// Collects everything the SDK reports, with the thread it arrived on. Reports come from the SDK's
// thread; the test thread reads them after AdsSdk::WaitForIdle or a bounded wait.
class Recorder {
  public:
    // Runs on whichever thread makes the report, which is why the thread id is taken here. Both
    // vectors grow under one lock, so entry i of threads_ belongs to entry i of events_.
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
        arrived_.notify_all();
    }
    // Reports since the last Take.
    Events Take() {
        // Events are copied out and never erased; only the taken_ mark moves. With three events
        // recorded and taken_ at 2, this returns the third and sets taken_ to 3. Total and the
        // thread check therefore still cover reports that were already taken.
        std::lock_guard lock(mutex_);
        Events taken(events_.begin() + static_cast<std::ptrdiff_t>(taken_), events_.end());
        taken_ = events_.size();
        return taken;
    }
    // Counts every report since construction, including those already taken. The predicate is
    // tested before sleeping and after each wake-up, so reports that came early and spurious
    // wake-ups are both handled. Returns false if the count is not reached within 5 seconds, so a
    // lost report fails the test instead of hanging it.
    bool WaitForTotal(size_t count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return events_.size() >= count; });
    }
    size_t Total() const {
        std::lock_guard lock(mutex_);
        return events_.size();
    }
    // Every report came from one thread, and not from the test's (the frame loop's stand-in).
    void ExpectAllFromOneSdkThread() const {
        // Must be called from the test thread, since the ids are compared with the caller's own.
        // An empty record fails, because the loop would otherwise pass without checking anything.
        // The fatal assertion leaves only this helper, not the test that called it.
        std::lock_guard lock(mutex_);
        ASSERT_FALSE(threads_.empty());
        for (const std::thread::id& id : threads_) {
            EXPECT_NE(id, std::this_thread::get_id());
            EXPECT_EQ(id, threads_.front());
        }
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    Events events_;
    std::vector<std::thread::id> threads_;
    size_t taken_ = 0;
};

// Turns each notice into one fixed string, and the expected lists in the tests must match these
// formats exactly. The lambdas hold a reference to the recorder, so it has to outlive every SDK
// the listener is given to.
AdListener RecordingListener(Recorder& recorder) {
    AdListener l;
    l.onAdLoaded = [&recorder] { recorder.Add("loaded"); };
    l.onAdFailedToLoad = [&recorder](const AdError& e) {
        recorder.Add(fmt::format("failedToLoad:{}", ToString(e.code)));
    };
    l.onAdImpression = [&recorder] { recorder.Add("impression"); };
    l.onAdPaid = [&recorder](int64_t micros, const std::string& currency) {
        recorder.Add(fmt::format("paid:{} {}", micros, currency));
    };
    l.onAdClicked = [&recorder] { recorder.Add("clicked"); };
    l.onUserEarnedReward = [&recorder](const std::string& type, int amount) {
        recorder.Add(fmt::format("reward:{} x{}", type, amount));
    };
    l.onAdClosed = [&recorder] { recorder.Add("closed"); };
    l.onAdFailedToShow = [&recorder](const AdError& e) {
        recorder.Add(fmt::format("failedToShow:{}", ToString(e.code)));
    };
    return l;
}

// Baseline that the tests copy and then alter one setting at a time. The three durations differ,
// so a step of one latency is not mistaken for another. The paid value is in millionths of the
// currency unit: 1500 is 0.0015 USD, recorded as "paid:1500 USD".
AdsSettings VirtualTimeSettings() {
    AdsSettings s;
    s.virtualTime = true;
    s.initializeLatencySeconds = 0.2;
    s.loadLatencySeconds = 0.5;
    s.showDurationSeconds = 5.0;
    s.paidValueMicros = 1500;
    s.paidCurrencyCode = "USD";
    return s;
}

// One SDK with a recorder that outlives it (the SDK is destroyed, and its thread joined, first).
class Session {
  public:
    // Members are destroyed in reverse order of declaration, so the recorder has to stay first.
    // Swapping the two would let the SDK's thread report into a recorder that no longer exists.
    Recorder recorder;
    AdsSdk sdk;

    // Initialises, moves virtual time past the latency and waits for the report.
    void Initialize(const AdsSettings& settings) {
        sdk.Initialize(settings, [this](bool ok) { recorder.Add(ok ? "init:ok" : "init:failed"); });
        Advance(settings.initializeLatencySeconds);
    }
    // Moves virtual time on and waits until everything due has been delivered.
    void Advance(double seconds) {
        // Advance(0.0) is useful too: no time passes, but the wait still lets the SDK's thread
        // deliver what is already due. Without the wait, a following Take would race with that
        // thread. The assertion ends only this helper, so a test carries on after a timeout and
        // its own checks fail next.
        sdk.AdvanceTime(seconds);
        ASSERT_TRUE(sdk.WaitForIdle());
    }
    LoadCallback RecordLoad(std::string tag = "load") {
        // The tag is captured by value because the callback runs after RecordLoad has returned. It
        // tells overlapping loads apart, as in "first:Cancelled" and "second:ok". Each result is
        // also checked for consistency: a successful load carries the code None and an empty
        // message, a failed one another code and some text.
        return [this, tag](bool loaded, const AdError& error) {
            EXPECT_EQ(loaded, error.code == AdErrorCode::None);
            EXPECT_EQ(error.message.empty(), loaded);
            recorder.Add(loaded ? tag + ":ok" : fmt::format("{}:{}", tag, ToString(error.code)));
        };
    }
    void Listen(AdFormat format, const std::string& unit) {
        if (format == AdFormat::Rewarded)
            sdk.SetRewardedListener(unit, RecordingListener(recorder));
        else
            sdk.SetInterstitialListener(unit, RecordingListener(recorder));
    }
    void Load(AdFormat format, const std::string& unit, std::string tag = "load") {
        if (format == AdFormat::Rewarded)
            sdk.LoadRewarded(unit, RecordLoad(std::move(tag)));
        else
            sdk.LoadInterstitial(unit, RecordLoad(std::move(tag)));
    }
    void Show(AdFormat format, const std::string& unit) {
        if (format == AdFormat::Rewarded)
            sdk.ShowRewarded(unit);
        else
            sdk.ShowInterstitial(unit);
    }
    bool CanShow(AdFormat format, const std::string& unit) const {
        return format == AdFormat::Rewarded ? sdk.CanShowRewarded(unit) : sdk.CanShowInterstitial(unit);
    }
    // Listens to the unit, loads it and waits for the load's latency; the load must succeed.
    void LoadReady(AdFormat format, const std::string& unit, const AdsSettings& settings) {
        // The listener goes in before the load so that it hears this load's notice. The exact
        // comparison below also requires the recorder to be drained beforehand: a leftover
        // "init:ok" would fail it. The load callback is expected before the listener's notice.
        Listen(format, unit);
        Load(format, unit);
        Advance(settings.loadLatencySeconds);
        ASSERT_EQ(recorder.Take(), (Events{"load:ok", "loaded"}));
        ASSERT_TRUE(CanShow(format, unit));
    }
};

TEST(AdsSdkTest, InitializationGatesLoadsAndCanBeRetriedAfterFailure) {
    Session s;
    s.Listen(AdFormat::Rewarded, kGameRewarded);
    s.Load(AdFormat::Rewarded, kGameRewarded);
    s.sdk.ShowRewarded(kGameRewarded);
    // Plain WaitForIdle, with no time advanced: calls made before initialisation have to be
    // refused without any latency. The refused load reaches only its callback; the listener,
    // although registered, gets no "failedToLoad".
    ASSERT_TRUE(s.sdk.WaitForIdle());
    EXPECT_EQ(s.recorder.Take(), (Events{"load:NotInitialized", "failedToShow:NotInitialized"}));

    AdsSettings failing = VirtualTimeSettings();
    failing.failInitialize = true;
    s.Initialize(failing);
    EXPECT_EQ(s.recorder.Take(), (Events{"init:failed"}));
    EXPECT_FALSE(s.sdk.IsInitialized());
    s.Load(AdFormat::Rewarded, kGameRewarded);
    // Time moves a full load latency so that a load wrongly queued after the failed initialisation
    // would show up here as an extra report.
    s.Advance(failing.loadLatencySeconds);
    EXPECT_EQ(s.recorder.Take(), (Events{"load:NotInitialized"}));

    // A retry takes new settings; its report waits for the latency, and calls made meanwhile share it.
    const AdsSettings settings = VirtualTimeSettings();
    s.sdk.Initialize(settings, [&s](bool ok) { s.recorder.Add(ok ? "init:ok" : "init:failed"); });
    s.sdk.Initialize(settings, [&s](bool ok) { s.recorder.Add(ok ? "init2:ok" : "init2:failed"); });
    // Half of the 0.2 s latency, 0.1 s, must produce nothing. The second half brings both reports,
    // in the order the calls were made.
    s.Advance(settings.initializeLatencySeconds / 2);
    EXPECT_EQ(s.recorder.Take(), Events{});
    s.Advance(settings.initializeLatencySeconds / 2);
    EXPECT_EQ(s.recorder.Take(), (Events{"init:ok", "init2:ok"}));
    EXPECT_TRUE(s.sdk.IsInitialized());

    s.sdk.Initialize(settings, [&s](bool ok) { s.recorder.Add(ok ? "again:ok" : "again:failed"); });
    // Once initialised, another call is answered without waiting for the latency, so no time is
    // advanced.
    ASSERT_TRUE(s.sdk.WaitForIdle());
    EXPECT_EQ(s.recorder.Take(), (Events{"again:ok"}));
    s.Load(AdFormat::Rewarded, kGameRewarded);
    s.Advance(settings.loadLatencySeconds);
    // "loaded" comes from the listener set at the top of the test, so a registration made before
    // initialisation survives both the failed attempt and the retry.
    EXPECT_EQ(s.recorder.Take(), (Events{"load:ok", "loaded"}));
    s.recorder.ExpectAllFromOneSdkThread();
}

TEST(AdsSdkTest, ShownAdReportsItsNoticesInOrderAtTheirTimes) {
    // The cases below fill these fields by position, so a new field in the middle would shift
    // every row. atStart holds what arrives with no time passing after the show, atClose what
    // arrives once closesAfterSeconds is reached.
    struct Case {
        const char* name;
        AdFormat format;
        bool rewardBeforeClose = true;
        bool userClosesEarly = false;
        bool userClicks = false;
        int64_t paidMicros = 1500;
        double closesAfterSeconds;
        Events atStart;
        Events atClose;
    };
    const Case cases[] = {
        {"rewarded, reward then close",
         AdFormat::Rewarded,
         true,
         false,
         false,
         1500,
         5.0,
         {"impression", "paid:1500 USD"},
         {"reward:Reward x1", "closed"}},
        {"rewarded, close then reward",
         AdFormat::Rewarded,
         false,
         false,
         false,
         1500,
         5.0,
         {"impression", "paid:1500 USD"},
         {"closed", "reward:Reward x1"}},
        {"rewarded, closed early: no reward",
         AdFormat::Rewarded,
         true,
         true,
         false,
         1500,
         2.5,
         {"impression", "paid:1500 USD"},
         {"closed"}},
        {"rewarded, clicked, no revenue",
         AdFormat::Rewarded,
         true,
         false,
         true,
         0,
         5.0,
         {"impression", "clicked"},
         {"reward:Reward x1", "closed"}},
        {"interstitial",
         AdFormat::Interstitial,
         true,
         false,
         false,
         1500,
         5.0,
         {"impression", "paid:1500 USD"},
         {"closed"}},
        // Reward ordering and early close belong to rewarded ads only.
        {"interstitial ignores rewarded-only settings",
         AdFormat::Interstitial,
         false,
         true,
         true,
         1500,
         5.0,
         {"impression", "paid:1500 USD", "clicked"},
         {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSettings settings = VirtualTimeSettings();
        // These settings are passed on for both formats, so the last row can show that an
        // interstitial still closes at 5 s with userClosesEarly set, while the rewarded ad closes
        // at 2.5 s, half its duration. A paid value of 0 drops the paid notice altogether.
        settings.rewardBeforeClose = c.rewardBeforeClose;
        settings.userClosesEarly = c.userClosesEarly;
        settings.userClicks = c.userClicks;
        settings.paidValueMicros = c.paidMicros;
        const std::string unit = c.format == AdFormat::Rewarded ? kGameRewarded : kGameInterstitial;

        Session s;
        s.Initialize(settings);
        ASSERT_EQ(s.recorder.Take(), (Events{"init:ok"}));
        s.LoadReady(c.format, unit, settings);

        s.Show(c.format, unit);
        // Checked before any wait, so the show has to use up the ad within the call itself, not
        // later on the SDK's thread.
        EXPECT_FALSE(s.CanShow(c.format, unit));  // shown once
        s.Advance(0.0);
        EXPECT_EQ(s.recorder.Take(), c.atStart);
        // Stops 0.1 s short of the close to prove that nothing comes early, then takes the last
        // step. For the early close that is 2.4 s of silence, then "closed" at 2.5 s.
        s.Advance(c.closesAfterSeconds - 0.1);
        EXPECT_EQ(s.recorder.Take(), Events{});
        s.Advance(0.1);
        EXPECT_EQ(s.recorder.Take(), c.atClose);
        // A long jump past every deadline catches repeated notices, or a reward arriving late
        // after an early close.
        s.Advance(100.0);
        EXPECT_EQ(s.recorder.Take(), Events{});

        s.Show(c.format, unit);
        s.Advance(0.0);
        EXPECT_EQ(s.recorder.Take(), (Events{"failedToShow:NotLoaded"}));
        s.recorder.ExpectAllFromOneSdkThread();
    }
}

TEST(AdsSdkTest, FailedLoadsReportTheirKindAndLeaveNothingToShow) {
    struct Case {
        LoadFailKind kind;
        AdFormat format;
        const char* unit;
        const char* expected;
    };
    // Forced failures hit test units too, so the game's retry paths can be driven in the editor.
    const Case cases[] = {
        {LoadFailKind::NoFill, AdFormat::Rewarded, kGameRewarded, "NoFill"},
        {LoadFailKind::NetworkError, AdFormat::Rewarded, kTestRewardedUnit.data(), "NetworkError"},
        {LoadFailKind::Internal, AdFormat::Interstitial, kGameInterstitial, "Internal"},
        {LoadFailKind::NoFill, AdFormat::Interstitial, kTestInterstitialUnit.data(), "NoFill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit + std::string(" ") + c.expected);
        AdsSettings settings = VirtualTimeSettings();
        settings.failLoadKind = c.kind;
        Session s;
        s.Initialize(settings);
        s.recorder.Take();
        s.Listen(c.format, c.unit);

        std::string message;
        // Stands in for RecordLoad, which drops the message text. The string is written on the
        // SDK's thread, so it may be read only after Advance has waited for that thread.
        auto keepMessage = [&s, &message](bool, const AdError& error) {
            message = error.message;  // read after WaitForIdle below
            s.recorder.Add(fmt::format("load:{}", ToString(error.code)));
        };
        if (c.format == AdFormat::Rewarded)
            s.sdk.LoadRewarded(c.unit, keepMessage);
        else
            s.sdk.LoadInterstitial(c.unit, keepMessage);
        s.Advance(settings.loadLatencySeconds);
        EXPECT_EQ(s.recorder.Take(),
                  (Events{std::string("load:") + c.expected, std::string("failedToLoad:") + c.expected}));
        // The message has to name the unit that failed, so that a log line is enough to tell which
        // load it was.
        EXPECT_NE(message.find(c.unit), std::string::npos) << message;
        EXPECT_FALSE(s.CanShow(c.format, c.unit));

        s.Show(c.format, c.unit);
        // A whole show duration passes, so an impression or close wrongly started by the refused
        // show would be seen.
        s.Advance(settings.showDurationSeconds);
        EXPECT_EQ(s.recorder.Take(), (Events{"failedToShow:NotLoaded"}));
    }
}

// A load that throws requests nothing: no callback, no notice, nothing to show; the SDK stays usable.
TEST(AdsSdkTest, ThrowingLoadsRequestNothing) {
    AdsSettings settings = VirtualTimeSettings();
    settings.throwOnLoad = true;
    Session s;
    s.Initialize(settings);
    s.recorder.Take();
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
        const std::string unit = format == AdFormat::Rewarded ? kGameRewarded : kGameInterstitial;
        SCOPED_TRACE(unit);
        s.Listen(format, unit);
        // The exception reaches the caller directly, on the test thread. The listener is already
        // set, so a notice sent despite the throw would be recorded, and the full load latency
        // that follows gives a wrongly queued result time to appear.
        EXPECT_THROW(s.Load(format, unit), std::runtime_error);
        s.Advance(settings.loadLatencySeconds);
        EXPECT_TRUE(s.recorder.Take().empty());
        EXPECT_FALSE(s.CanShow(format, unit));
    }
    EXPECT_TRUE(s.sdk.IsInitialized());
}

TEST(AdsSdkTest, FailedShowConsumesTheAdAndReportsNothingElse) {
    AdsSettings settings = VirtualTimeSettings();
    settings.failShowKind = ShowFailKind::FailedToShow;
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
        SCOPED_TRACE(format == AdFormat::Rewarded ? "rewarded" : "interstitial");
        Session s;
        s.Initialize(settings);
        s.recorder.Take();
        // Both formats use the same unit name here, and the load still succeeds: this setting
        // breaks only the show.
        s.LoadReady(format, kGameRewarded, settings);

        s.Show(format, kGameRewarded);
        // Runs to 6 s, beyond the 5 s at which a normal show would close, so a stray "closed" or
        // reward would be caught.
        s.Advance(settings.showDurationSeconds + 1.0);
        EXPECT_EQ(s.recorder.Take(), (Events{"failedToShow:FailedToShow"}));
        EXPECT_FALSE(s.CanShow(format, kGameRewarded));
        s.recorder.ExpectAllFromOneSdkThread();
    }
}

TEST(AdsSdkTest, TestUnitsFillAtZeroFillRateAndOtherUnitsFollowTheSeed) {
    AdsSettings settings = VirtualTimeSettings();
    settings.fillRate = 0.0;
    {
        Session s;
        s.Initialize(settings);
        s.recorder.Take();
        for (int i = 0; i < 3; ++i) {
            s.Load(AdFormat::Rewarded, std::string(kTestRewardedUnit));
            s.Load(AdFormat::Interstitial, std::string(kTestInterstitialUnit));
            s.Load(AdFormat::Rewarded, kGameRewarded);
            s.Advance(settings.loadLatencySeconds);
            // No listener is set in this test, so each load leaves exactly one entry. The three
            // loads fall due together and report in the order they were requested.
            EXPECT_EQ(s.recorder.Take(), (Events{"load:ok", "load:ok", "load:NoFill"}));
        }
        EXPECT_TRUE(s.sdk.CanShowRewarded(kTestRewardedUnit));
        EXPECT_FALSE(s.sdk.CanShowRewarded(kGameRewarded));
    }

    // Half fill: the same seed gives the same fills, and both outcomes occur.
    settings.fillRate = 0.5;
    settings.randomSeed = 42;
    // Every call builds a new Session, so the draws start again from the seed. One load at a time,
    // each waited for, keeps the 32 results in load order and stops a later load from cancelling
    // an earlier one.
    auto drawFills = [&settings] {
        Session s;
        s.Initialize(settings);
        s.recorder.Take();
        for (int i = 0; i < 32; ++i) {
            s.Load(AdFormat::Interstitial, kGameInterstitial);
            s.Advance(settings.loadLatencySeconds);
        }
        return s.recorder.Take();
    };
    const Events first = drawFills();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(drawFills(), first);
    // With even odds, 32 equal results would come up about once in two billion seeds, so a missing
    // outcome means the fill rate is being ignored. The fixed seed keeps the answer the same on
    // every run.
    EXPECT_NE(std::find(first.begin(), first.end(), "load:ok"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "load:NoFill"), first.end());
}

TEST(AdsSdkTest, NewerLoadsAndDestroyCancelWhatIsInFlight) {
    const AdsSettings settings = VirtualTimeSettings();
    Session s;
    s.Initialize(settings);
    s.recorder.Take();
    s.Listen(AdFormat::Rewarded, kGameRewarded);

    // A second load supersedes the first: the first hears Cancelled at once, the listener hears once.
    s.Load(AdFormat::Rewarded, kGameRewarded, "first");
    // Timeline: the first load starts at 0 s and would be due at 0.5 s; the second starts at 0.25
    // s and is due at 0.75 s. The silence at 0.5 s proves that the old deadline is dead and that
    // the second load waits its own full latency.
    s.Advance(settings.loadLatencySeconds / 2);
    s.Load(AdFormat::Rewarded, kGameRewarded, "second");
    s.Advance(0.0);
    EXPECT_EQ(s.recorder.Take(), (Events{"first:Cancelled"}));
    s.Advance(settings.loadLatencySeconds / 2);
    EXPECT_EQ(s.recorder.Take(), Events{});
    EXPECT_FALSE(s.sdk.CanShowRewarded(kGameRewarded));
    s.Advance(settings.loadLatencySeconds / 2);
    EXPECT_EQ(s.recorder.Take(), (Events{"second:ok", "loaded"}));

    // Loading again drops the loaded ad until the new one arrives.
    s.Load(AdFormat::Rewarded, kGameRewarded, "reload");
    EXPECT_FALSE(s.sdk.CanShowRewarded(kGameRewarded));
    s.Advance(settings.loadLatencySeconds);
    EXPECT_EQ(s.recorder.Take(), (Events{"reload:ok", "loaded"}));

    // Destroy during a show: no close or reward ever arrives.
    s.sdk.ShowRewarded(kGameRewarded);
    s.Advance(1.0);
    EXPECT_EQ(s.recorder.Take(), (Events{"impression", "paid:1500 USD"}));
    s.sdk.DestroyRewarded(kGameRewarded);
    // The show is 1 s old and would have closed at 5 s; moving 10 s on passes that point well
    // clear.
    s.Advance(settings.showDurationSeconds * 2);
    EXPECT_EQ(s.recorder.Take(), Events{});

    // Destroy during a load: the callback hears Cancelled; the listener went with the unit.
    s.Listen(AdFormat::Rewarded, kGameRewarded);
    s.Load(AdFormat::Rewarded, kGameRewarded);
    s.sdk.DestroyRewarded(kGameRewarded);
    s.Advance(settings.loadLatencySeconds * 2);
    // The callback still gets its answer, so a caller waiting on a load is not left hanging when
    // the unit is destroyed.
    EXPECT_EQ(s.recorder.Take(), (Events{"load:Cancelled"}));
    EXPECT_FALSE(s.sdk.CanShowRewarded(kGameRewarded));
    s.recorder.ExpectAllFromOneSdkThread();
}

TEST(AdsSdkTest, ReportsMayCallBackIntoTheSdk) {
    const AdsSettings settings = VirtualTimeSettings();
    Session s;
    s.Initialize(settings);
    s.recorder.Take();

    // The close reloads and the load result shows at once, all from the SDK's thread.
    AdListener listener = RecordingListener(s.recorder);
    // Replaces the recording handler, so it has to add "closed" itself. Calling the SDK from
    // inside its own report works only if the SDK holds no lock at that moment that the call would
    // need.
    listener.onAdClosed = [&s] {
        s.recorder.Add("closed");
        s.sdk.LoadInterstitial(kGameInterstitial, s.RecordLoad("reload"));
    };
    s.sdk.SetInterstitialListener(kGameInterstitial, listener);
    s.sdk.LoadInterstitial(kGameInterstitial, [&s](bool loaded, const AdError&) {
        s.recorder.Add(loaded ? "load:ok" : "load:failed");
        if (loaded) s.sdk.ShowInterstitial(kGameInterstitial);
    });
    s.Advance(settings.loadLatencySeconds);
    // The show is requested inside the load callback, yet "loaded" still precedes "impression":
    // the show's notices queue behind those of the load. A single Advance covers the whole chain,
    // since the SDK is idle only when the follow-up work is done.
    EXPECT_EQ(s.recorder.Take(), (Events{"load:ok", "loaded", "impression", "paid:1500 USD"}));
    s.Advance(settings.showDurationSeconds);
    // The reload starts at the close, so its result is due one load latency later and must not
    // appear yet.
    EXPECT_EQ(s.recorder.Take(), (Events{"closed"}));
    s.Advance(settings.loadLatencySeconds);
    EXPECT_EQ(s.recorder.Take(), (Events{"reload:ok", "loaded"}));
    EXPECT_TRUE(s.sdk.CanShowInterstitial(kGameInterstitial));
}

TEST(AdsSdkTest, PresentedAdStaysUpUntilClosedAndRewardsOnlyAFinishedCountdown) {
    struct Case {
        const char* name;
        // Compared with the 5 s countdown, which comes from showDurationSeconds: 6 s is past it
        // and earns the reward, 2 s is not.
        double closeAfterSeconds;
        Events atClose;
    };
    const Case cases[] = {
        {"countdown finished", 6.0, {"reward:Bonus x3", "closed"}},
        {"closed during the countdown", 2.0, {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSettings settings = VirtualTimeSettings();
        settings.rewardType = "Bonus";
        settings.rewardAmount = 3;
        settings.userClosesEarly = true;  // the user in front of the presenter decides, not the setting
        Session s;
        // With a presenter set, the SDK hands over the ad and leaves the closing to
        // ClosePresented. In the first case 6 s go by, more than the show duration, and still no
        // "closed" is reported.
        s.sdk.SetPresenter([&s](const ShowRequest& r) {
            s.recorder.Add(fmt::format("present:{} {}s {} x{}", r.unitId, r.countdownSeconds, r.rewardType,
                                       r.rewardAmount));
        });
        s.Initialize(settings);
        s.recorder.Take();
        s.LoadReady(AdFormat::Rewarded, kGameRewarded, settings);

        s.sdk.ShowRewarded(kGameRewarded);
        s.Advance(c.closeAfterSeconds);
        EXPECT_EQ(s.recorder.Take(),
                  (Events{"impression", "paid:1500 USD", "present:game/rewarded 5s Bonus x3"}));
        s.sdk.ClosePresented(kGameInterstitial);  // not presented: ignored
        s.Advance(0.0);
        EXPECT_EQ(s.recorder.Take(), Events{});

        s.sdk.ClosePresented(kGameRewarded);
        s.Advance(0.0);
        EXPECT_EQ(s.recorder.Take(), c.atClose);
        // Closing twice must not repeat the reward or the close.
        s.sdk.ClosePresented(kGameRewarded);  // already closed
        s.Advance(100.0);
        EXPECT_EQ(s.recorder.Take(), Events{});
        s.recorder.ExpectAllFromOneSdkThread();
    }
}

TEST(AdsSdkTest, ShutdownJoinsAndDropsEverythingPending) {
    const AdsSettings settings = VirtualTimeSettings();
    {
        Session s;
        s.Initialize(settings);
        s.recorder.Take();
        s.LoadReady(AdFormat::Rewarded, kGameRewarded, settings);
        s.sdk.ShowRewarded(kGameRewarded);
        s.Advance(0.0);
        s.Load(AdFormat::Interstitial, kGameInterstitial);  // in flight
        // At this point a shown ad is waiting for its close and reward, and a load is in flight.
        // No time has moved since that load, so its result cannot slip in before the count is
        // taken.
        const size_t before = s.recorder.Total();

        s.sdk.Shutdown();
        // Goes far beyond every pending deadline. The load and the initialisation that follow must
        // be dropped without calling back, and WaitForIdle must still return true instead of
        // timing out.
        s.sdk.AdvanceTime(100.0);
        s.Load(AdFormat::Rewarded, kGameRewarded);
        s.sdk.Initialize(settings, [&s](bool) { s.recorder.Add("init after shutdown"); });
        EXPECT_TRUE(s.sdk.WaitForIdle());
        EXPECT_FALSE(s.sdk.CanShowRewarded(kGameRewarded));
        EXPECT_EQ(s.recorder.Total(), before);
    }
    {
        // Shutdown from one of the SDK's own reports: the close that was due with the reward never comes.
        Session s;
        s.Initialize(settings);
        s.recorder.Take();
        AdListener listener = RecordingListener(s.recorder);
        listener.onUserEarnedReward = [&s](const std::string&, int) {
            s.recorder.Add("reward");
            // This runs on the SDK's own thread, which cannot join itself, so the join is left to
            // the destructor on the test thread.
            s.sdk.Shutdown();
        };
        s.sdk.SetRewardedListener(kGameRewarded, listener);
        s.Load(AdFormat::Rewarded, kGameRewarded);
        s.Advance(settings.loadLatencySeconds);
        s.sdk.ShowRewarded(kGameRewarded);
        s.Advance(settings.showDurationSeconds);
        EXPECT_EQ(s.recorder.Take(), (Events{"load:ok", "loaded", "impression", "paid:1500 USD", "reward"}));
    }  // the destructor joins the thread from here
}

TEST(AdsSdkTest, SteadyClockDeliversWithoutVirtualTime) {
    AdsSettings settings;
    // Zero latencies make everything due at once on the real clock. AdvanceTime has no part here,
    // so the test waits for the number of reports it expects. The whole chain from load to show
    // starts inside the initialisation callback, on the SDK's thread.
    settings.virtualTime = false;
    settings.initializeLatencySeconds = 0.0;
    settings.loadLatencySeconds = 0.0;
    settings.showDurationSeconds = 0.0;
    Session s;
    s.sdk.Initialize(settings, [&s](bool ok) {
        s.recorder.Add(ok ? "init:ok" : "init:failed");
        s.sdk.SetRewardedListener(kTestRewardedUnit, RecordingListener(s.recorder));
        s.sdk.LoadRewarded(kTestRewardedUnit, [&s](bool loaded, const AdError&) {
            s.recorder.Add(loaded ? "load:ok" : "load:failed");
            s.sdk.ShowRewarded(kTestRewardedUnit);
        });
    });
    // The paid value and the reward are not set above, so these strings also pin down the default
    // settings: 1500 USD micros and one "Reward".
    const Events expected = {"init:ok",       "load:ok",          "loaded", "impression",
                             "paid:1500 USD", "reward:Reward x1", "closed"};
    ASSERT_TRUE(s.recorder.WaitForTotal(expected.size()));
    EXPECT_EQ(s.recorder.Take(), expected);
    s.recorder.ExpectAllFromOneSdkThread();
}

}  // namespace
}  // namespace eng::ads
