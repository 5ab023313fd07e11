// The simulated full-screen ad: the SDK's presenter call (on its own thread) becomes an overlay on the
// frame thread, the close button waits for the countdown, and closing hands control back to the SDK.
// The SDK runs on virtual time; the overlay's countdown on the harness's virtual frame clock.
#include "engine/devtools/AdPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../ui/UITestKit.h"
#include "engine/core/Time.h"
#include "engine/devtools/AdOverlay.h"
#include "engine/platform/ads/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

namespace ads = eng::ads;
namespace devtools = eng::devtools;
using Notes = std::vector<std::string>;

constexpr const char* kUnit = "game/unit";

// Notices from the SDK's thread, read on the test's after WaitForIdle.
class Notices {
  public:
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    Notes Take() {
        std::lock_guard lock(mutex_);
        Notes taken;
        taken.swap(events_);
        return taken;
    }
    ads::AdListener Listener() {
        ads::AdListener l;
        l.onUserEarnedReward = [this](const std::string& type, int amount) {
            Add(type + " x" + std::to_string(amount));
        };
        l.onAdClosed = [this] { Add("closed"); };
        l.onAdFailedToShow = [this](const ads::AdError&) { Add("failedToShow"); };
        return l;
    }

  private:
    std::mutex mutex_;
    Notes events_;
};

class AdPresenterTest : public UIFixture {
  protected:
    // Initialises the SDK, loads an ad of `format` on kUnit and shows it; the presenter's request is then
    // posted to the frame thread but not yet drained.
    void ShowAd(ads::AdFormat format, bool rewardBeforeClose) {
        ads::AdsSettings settings;
        settings.virtualTime = true;
        settings.showDurationSeconds = kCountdown;
        settings.rewardType = "Coins";
        settings.rewardAmount = 2;
        settings.rewardBeforeClose = rewardBeforeClose;
        sdk_->Initialize(settings, [](bool) {});
        Advance(settings.initializeLatencySeconds);
        const bool rewarded = format == ads::AdFormat::Rewarded;
        if (rewarded) {
            sdk_->SetRewardedListener(kUnit, notices_.Listener());
            sdk_->LoadRewarded(kUnit, [](bool, const ads::AdError&) {});
        } else {
            sdk_->SetInterstitialListener(kUnit, notices_.Listener());
            sdk_->LoadInterstitial(kUnit, [](bool, const ads::AdError&) {});
        }
        Advance(settings.loadLatencySeconds);
        ASSERT_TRUE(rewarded ? sdk_->CanShowRewarded(kUnit) : sdk_->CanShowInterstitial(kUnit));
        if (rewarded)
            sdk_->ShowRewarded(kUnit);
        else
            sdk_->ShowInterstitial(kUnit);
        Advance(0.0);
    }
    void Advance(double seconds) {
        sdk_->AdvanceTime(seconds);
        ASSERT_TRUE(sdk_->WaitForIdle());
    }
    // The same span of time for the SDK and for the frame loop.
    void Wait(double seconds) {
        Advance(seconds);
        h.RunSeconds(seconds);
    }
    void TapClose(devtools::AdOverlay& overlay) { h.Tap(overlay.CloseButton()->GetSceneObject()); }

    // Initialisation keeps the first settings: each case gets an SDK of its own.
    void NewSdk() { sdk_ = std::make_unique<ads::AdsSdk>(); }
    std::string TopHit(Vec2 at) {
        const std::vector<std::string> hits = HitNames(at);
        return hits.empty() ? "" : hits.front();
    }

    static constexpr double kCountdown = 3.0;  // seconds
    // The SDK's thread writes into notices_ until it is joined: notices_ is declared first so the SDK
    // is destroyed (its thread joined) before it, and both before the harness, a member of the base.
    Notices notices_;
    std::unique_ptr<ads::AdsSdk> sdk_ = std::make_unique<ads::AdsSdk>();
};

struct CloseCase {
    const char* name;
    ads::AdFormat format;
    bool rewardBeforeClose;
    const char* countdownText;
    const char* countdownTextASecondLater;
    Notes atClose;
};

TEST_F(AdPresenterTest, ShowsOnTheFrameThreadAndClosesBackToTheSdkOnceTheCountdownEnds) {
    const CloseCase cases[] = {
        {"rewarded, reward first",
         ads::AdFormat::Rewarded,
         true,
         "Reward in 3 s",
         "Reward in 2 s",
         {"Coins x2", "closed"}},
        {"rewarded, close first",
         ads::AdFormat::Rewarded,
         false,
         "Reward in 3 s",
         "Reward in 2 s",
         {"closed", "Coins x2"}},
        {"interstitial", ads::AdFormat::Interstitial, true, "Close in 3 s", "Close in 2 s", {"closed"}},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewSdk();
        devtools::AdPresenter presenter(*sdk_);
        ShowAd(c.format, c.rewardBeforeClose);
        EXPECT_EQ(presenter.ShownCount(), 0u) << "the request waits for the frame thread";

        h.RunFrames(1);  // step 1 drains the posted request
        ASSERT_EQ(presenter.ShownCount(), 1u);
        devtools::AdOverlay* overlay = presenter.Newest();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->TitleText()->GetText(), "AD");
        EXPECT_EQ(overlay->UnitText()->GetText(), kUnit);
        EXPECT_EQ(overlay->CountdownText()->GetText(), c.countdownText);
        EXPECT_FALSE(overlay->CloseButton()->Interactable());
        EXPECT_EQ(TopHit({540, 960}), "Card") << "the ad covers the game";

        // Tapping close during the countdown does nothing.
        Wait(1.0);
        EXPECT_EQ(overlay->CountdownText()->GetText(), c.countdownTextASecondLater);
        TapClose(*overlay);
        Advance(0.0);
        EXPECT_EQ(presenter.ShownCount(), 1u);
        EXPECT_EQ(notices_.Take(), Notes{});

        Wait(kCountdown - 1.0 + 0.05);
        EXPECT_TRUE(overlay->CloseButton()->Interactable());
        TapClose(*overlay);
        EXPECT_EQ(presenter.ShownCount(), 0u);
        Advance(0.0);
        EXPECT_EQ(notices_.Take(), c.atClose);
        h.RunFrames(1);
        EXPECT_EQ(eng::SceneObject::FindObjectOfType<devtools::AdOverlay>(true), nullptr)
            << "the overlay is destroyed";
        EXPECT_TRUE(HitNames({540, 960}).empty());
    }
}

TEST_F(AdPresenterTest, CountsDownOnRealTimeWhileTheGameIsPaused) {
    devtools::AdPresenter presenter(*sdk_);
    ShowAd(ads::AdFormat::Rewarded, true);
    h.RunFrames(1);
    devtools::AdOverlay* overlay = presenter.Newest();
    ASSERT_NE(overlay, nullptr);
    eng::Time::SetTimeScale(0.f);
    Wait(kCountdown + 0.05);
    eng::Time::SetTimeScale(1.f);
    EXPECT_TRUE(overlay->CanClose());
    EXPECT_EQ(overlay->CountdownText()->GetText(), "Reward earned");
}

TEST_F(AdPresenterTest, GoingAwayClosesTheAdAndDropsALateRequest) {
    {
        devtools::AdPresenter presenter(*sdk_);
        ShowAd(ads::AdFormat::Rewarded, true);
        h.RunFrames(1);
        ASSERT_EQ(presenter.ShownCount(), 1u);
    }  // closed during its countdown: no reward
    Advance(0.0);
    EXPECT_EQ(notices_.Take(), Notes{"closed"});

    // A request posted just before its presenter went away is dropped on the frame thread.
    {
        devtools::AdPresenter presenter(*sdk_);
        sdk_->LoadRewarded(kUnit, [](bool, const ads::AdError&) {});
        Advance(1.0);
        sdk_->ShowRewarded(kUnit);
        Advance(0.0);
    }
    h.RunFrames(1);
    EXPECT_EQ(eng::SceneObject::FindObjectOfType<devtools::AdOverlay>(true), nullptr);
}

}  // namespace
}  // namespace ui_test
