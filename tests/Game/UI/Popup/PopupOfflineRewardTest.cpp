// The offline reward: what a number of seconds away is worth, then the popup on the real stage: its
// offer, the plain claim, the close button, a double tap, a claim that must survive a crash, and the ad
// claim when the ad is watched and when it fails to show.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Game/Data/StageData.h"
#include "Game/Shell/AdTestKit.h"
#include "Game/Shell/OfflineRewardRule.h"
#include "Game/Shell/TimeSystem.h"
#include "Game/UI/Popup/PopupTestKit.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "engine/ui/Slider.h"
#include "support/RowFromJson.h"

namespace {

using popup_test::OpenOfflineReward;
using popup_test::TextOf;
using testing_support::RowFromJson;

// ---- the rule ----

// Facilities 10, 20, 30, 40, 50 sell foods 1, 5, 7, 9, 2; 1000 is the counter (no food); 99 has no row.
Quilmar::FacilityInfo Facilities() {
    Quilmar::FacilityInfo table;
    table.SetFirstKey({"10", "20", "30", "40", "50", "1000"});
    std::vector<Quilmar::FacilityInfoData> rows;
    for (int food : {1, 5, 7, 9, 2, 0})
        rows.push_back(RowFromJson<Quilmar::FacilityInfoData>({{"fish_idx", food}}));
    table.SetDataList(rows);
    table.Load();
    return table;
}

// Food 1 earns 12, food 5 only 3, food 9 a lot; food 2 is broken (negative); food 7 has no row.
Quilmar::FishInfo Foods() {
    Quilmar::FishInfo table;
    table.SetFirstKey({"1", "5", "9", "2"});
    std::vector<Quilmar::FishInfoData> rows;
    for (int revenue : {12, 3, 100000, -4})
        rows.push_back(RowFromJson<Quilmar::FishInfoData>({{"base_revenue", revenue}}));
    table.SetDataList(rows);
    table.Load();
    return table;
}

TEST(OfflineRewardRule, TheSecondsAreWorthTheLargestOpenFoodsRevenue) {
    const Quilmar::FacilityInfo facilities = Facilities();
    const Quilmar::FishInfo foods = Foods();
    struct Case {
        const char* name;
        std::vector<int32_t> open;  // open facilities; the others of 10, 20, 30, 40, 50, 99, 1000 are closed
        int32_t seconds;
        int32_t valueSeconds;
        int64_t reward;
    };
    const Case cases[] = {
        {"an hour of food 1", {10}, 3600, 60, 720},
        {"the largest food index wins, not the best earner", {10, 20}, 3600, 60, 180},
        {"cut toward zero", {10}, 7, 60, 1},
        {"too short to earn a coin", {10}, 4, 60, 0},
        {"only the counter open", {1000}, 3600, 60, 0},
        {"nothing open", {}, 3600, 60, 0},
        {"a facility without a row is skipped", {99, 10}, 3600, 60, 720},
        {"a food without a row earns nothing", {10, 30}, 3600, 60, 0},
        {"no 32-bit wrap", {40}, 86400, 1, 8'640'000'000},
        {"divisor 0", {10}, 3600, 0, 0},
        {"negative divisor", {10}, 3600, -60, 0},
        {"negative seconds", {10}, -3600, 60, 0},
        {"negative revenue", {50}, 3600, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageData stage;
        for (int32_t facility : {10, 20, 30, 40, 50, 99, 1000}) {
            const bool open = std::find(c.open.begin(), c.open.end(), facility) != c.open.end();
            stage.StageFacilityDataList.push_back(std::make_shared<FacilityData>(facility, 0, open, 0));
        }
        EXPECT_EQ(OfflineRewardRule::CalcOfflineReward(c.seconds, stage, &facilities, &foods, c.valueSeconds),
                  eng::BigInteger(c.reward));
    }
}

// ---- the popup ----

constexpr int32_t kFood1Facility = 1;  // stage 1's red snapper rack: food 1, base_revenue 5

// Every money credit and payment SetReward makes.
struct Credits {
    explicit Credits(UserDataSystem& data)
        : subscription(data.MoneyRewarded.Subscribe(
              [this](const eng::BigInteger& amount) { amounts.push_back(amount); })) {}
    std::vector<eng::BigInteger> amounts;
    eng::rx::Subscription subscription;
};

class OfflineRewardOffer : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(popup_test::BootPlayable(game));
        game.Mode().GetStageData().FindFacilityData(kFood1Facility)->IsOpen = true;
        lastLogin = game.Mode().GetLastLoginTime();
    }
    InGameSystem& System() { return game.Root()->InGameSystem(); }
    shell_test::Game game;
    eng::DateTime lastLogin;
};

TEST_F(OfflineRewardOffer, OffersThePlainAndTheMultipliedRewardAndPaysTheClaimOnce) {
    struct Case {
        const char* name;
        int32_t seconds, valueSeconds, cap, multiple;
        const char *reward, *adReward, *factor;
        float slider;
        bool claim;  // else the close button
    };
    const Case cases[] = {
        {"an hour, claimed", 3600, 60, 28800, 3, "300", "900", "x3", 0.125f, true},
        {"at the cap the bar is full", 28800, 60, 28800, 3, "2.4a", "7.2a", "x3", 1.f, true},
        {"factor 2 on 720", 3600, 25, 28800, 2, "720", "1.44a", "x2", 0.125f, true},
        {"a factor below 1 pays as the plain claim", 3600, 60, 28800, 0, "300", "300", "x1", 0.125f, true},
        {"no cap: an empty bar, not NaN", 3600, 60, 0, 3, "300", "900", "x3", 0.f, false},
        {"closed without a claim", 3600, 60, 28800, 3, "300", "900", "x3", 0.125f, false},
    };
    game.Data().Language = Config::Language::en;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        System().offline_value_time = c.valueSeconds;
        System().max_offline_time = c.cap;
        System().offline_reward_multiple = c.multiple;
        int closes = 0;
        PopupOfflineReward* popup = OpenOfflineReward(game, c.seconds, &closes);
        ASSERT_TRUE(popup && popup->OfferOpen());
        EXPECT_EQ(TextOf(popup->RewardValueText), c.reward);
        EXPECT_EQ(TextOf(popup->AdRewardValueText), c.adReward);
        EXPECT_EQ(TextOf(popup->MiddleBenefitText), c.factor);
        EXPECT_FALSE(std::isnan(popup->TimeSliderValue->Value()));
        EXPECT_FLOAT_EQ(popup->TimeSliderValue->Value(), c.slider);

        Credits credits(game.Data());
        const eng::BigInteger hud = game.Data().HUDMoney.Value();
        eng::ui::Button* button = c.claim ? popup->RewardBtn.Get() : popup->closeBtn.Get();
        // A double tap, and a click from code after it: one payment at most.
        game.H().Tap(button->GetSceneObject());
        game.H().Tap(button->GetSceneObject());
        popup->RewardBtn->Click();
        EXPECT_FALSE(popup_test::IsOpen<PopupOfflineReward>(game));
        EXPECT_EQ(closes, 1);
        if (c.claim) {
            ASSERT_EQ(credits.amounts.size(), 1u);
            EXPECT_EQ(credits.amounts[0], popup->RewardValue);
            EXPECT_EQ(game.Data().HUDMoney.Value(), hud + popup->RewardValue);
            EXPECT_GT(game.Mode().GetLastLoginTime(), lastLogin) << "the next offer counts from the claim";
            lastLogin = game.Mode().GetLastLoginTime();
        } else {
            EXPECT_TRUE(credits.amounts.empty());
            EXPECT_EQ(game.Mode().GetLastLoginTime(), lastLogin);
        }
    }
}

TEST_F(OfflineRewardOffer, AnOfferWorthNothingClosesAtOnce) {
    game.Mode().GetStageData().FindFacilityData(kFood1Facility)->IsOpen = false;
    Credits credits(game.Data());
    int closes = 0;
    PopupOfflineReward* popup = OpenOfflineReward(game, 3600, &closes);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup_test::IsOpen<PopupOfflineReward>(game));
    EXPECT_EQ(closes, 1) << "the start-of-stage queue goes on";
    EXPECT_TRUE(credits.amounts.empty());
}

// A saved game of stage 1 with food 1's rack open, last seen `awaySeconds` before the test's start.
std::vector<uint8_t> SaveAwayFor(double awaySeconds) {
    shell_test::Game game;
    EXPECT_TRUE(game.BootToStage());
    game.Mode().GetStageData().FindFacilityData(kFood1Facility)->IsOpen = true;
    game.Mode().SetLastLoginTime(shell_test::kStartTime.AddSeconds(-awaySeconds));
    game.Data().Save(true);
    return game.SaveBytes();
}

TEST(OfflineRewardClaim, IsSavedSoACrashDoesNotOfferItAgain) {
    std::vector<uint8_t> afterClaim;
    eng::BigInteger money;
    {
        shell_test::Game game({.save = SaveAwayFor(4000)});
        ASSERT_TRUE(popup_test::BootPlayable(game));
        PopupOfflineReward* popup = game.Root()->UISystem().GetUI<PopupOfflineReward>();
        ASSERT_TRUE(popup && popup->OfferOpen()) << "the stage load offers the reward";
        EXPECT_EQ(popup->TimeSecond, 4000);
        game.H().Tap(popup->RewardBtn->GetSceneObject());
        money = game.Mode().GetMoney().Value();
        game.H().RunSeconds(0.5);       // the requested save is written 0.3 s later
        afterClaim = game.SaveBytes();  // and the game dies here, before any pause or quit
    }
    shell_test::Game restarted({.save = afterClaim});
    ASSERT_TRUE(popup_test::BootPlayable(restarted));
    EXPECT_FALSE(popup_test::IsOpen<PopupOfflineReward>(restarted));
    EXPECT_EQ(restarted.Mode().GetMoney().Value(), money);
}

// ---- the ad claim ----

class OfflineRewardAd : public testing::Test {
  protected:
    // The ad network as `network` says; stage 1 with food 1's rack open and an ad loaded.
    PopupOfflineReward* Open(ads_test::AdsGame& game) {
        game.G().H().Input();
        EXPECT_TRUE(game.BootUntilLoaded());
        EXPECT_TRUE(game.G().H().RunUntil([&] { return !game.G().CoverUp(); }, 400));
        game.G().Mode().GetStageData().FindFacilityData(kFood1Facility)->IsOpen = true;
        PopupOfflineReward* popup = OpenOfflineReward(game.G(), 3600);
        EXPECT_TRUE(popup && popup->OfferOpen());
        return popup;
    }
    eng::BigInteger AdReward(ads_test::AdsGame& game, const PopupOfflineReward& popup) {
        return popup.RewardValue * eng::BigInteger(game.G().Root()->InGameSystem().offline_reward_multiple);
    }
};

TEST_F(OfflineRewardAd, AWatchedAdPaysTheMultipliedRewardOnceAndSoDoesADoubleTap) {
    ads_test::AdsGame game;
    PopupOfflineReward* popup = Open(game);
    ASSERT_NE(popup, nullptr);
    {
        Credits credits(game.G().Data());
        game.G().H().Tap(popup->ADRewardBtn->GetSceneObject());
        EXPECT_TRUE(popup->OfferOpen()) << "the ad is on screen";
        ASSERT_TRUE(game.RunUntilLogged("리워드 광고가 닫혔습니다. 보상 획득 여부", 1, 10.0));
        game.Run(0.5);
        ASSERT_EQ(credits.amounts.size(), 1u);
        EXPECT_EQ(credits.amounts[0], AdReward(game, *popup));
        EXPECT_FALSE(popup_test::IsOpen<PopupOfflineReward>(game.G()));
    }
    // The next offer, tapped twice: the second tap finds no ad ready, the ad service grants at once (and
    // drops the ad on screen), and the offer is paid once.
    ASSERT_TRUE(game.G().H().RunUntil([&] { return game.Ads().IsRewardAdLoaded(); }, 120));
    popup = OpenOfflineReward(game.G(), 3600);
    ASSERT_TRUE(popup && popup->OfferOpen());
    Credits credits(game.G().Data());
    game.G().H().Tap(popup->ADRewardBtn->GetSceneObject());
    game.G().H().Tap(popup->ADRewardBtn->GetSceneObject());
    game.Run(6.0);  // longer than an ad runs
    ASSERT_EQ(credits.amounts.size(), 1u);
    EXPECT_EQ(credits.amounts[0], AdReward(game, *popup));
    EXPECT_FALSE(popup_test::IsOpen<PopupOfflineReward>(game.G()));
}

TEST_F(OfflineRewardAd, AnAdThatFailsToShowLeavesTheOfferToTake) {
    ads_test::AdsGame game(R"({"failShowKind": "FailedToShow"})");
    PopupOfflineReward* popup = Open(game);
    ASSERT_NE(popup, nullptr);
    const eng::DateTime lastLogin = game.G().Mode().GetLastLoginTime();
    Credits credits(game.G().Data());
    game.G().H().Tap(popup->ADRewardBtn->GetSceneObject());
    ASSERT_TRUE(game.RunUntilLogged("리워드 광고 표시 실패", 1, 5.0));
    game.G().H().RunFrames(2);
    EXPECT_TRUE(credits.amounts.empty());
    EXPECT_TRUE(popup->OfferOpen());
    EXPECT_EQ(game.G().Mode().GetLastLoginTime(), lastLogin);

    // Taken again, while the service reloads its ad: granted at once.
    game.G().H().Tap(popup->ADRewardBtn->GetSceneObject());
    ASSERT_EQ(credits.amounts.size(), 1u);
    EXPECT_EQ(credits.amounts[0], AdReward(game, *popup));
    EXPECT_FALSE(popup_test::IsOpen<PopupOfflineReward>(game.G()));
}

}  // namespace
