// The offline reward at a stage load: the rule as a table, then through the real start-up.
#include <gtest/gtest.h>

#include <optional>

#include "Game/Shell/OfflineRewardRule.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/UI/Popup/PopupOfflineReward.h"
#include "Quilmar/UI/UISystem.h"

namespace {

using shell_test::Game;

constexpr int32_t kMin = 300;    // "offline_min_time" of the game's Define table
constexpr int32_t kMax = 28800;  // "max_offline_time"

TEST(OfflineRewardRule, DecidesTheQueuedSecondsAndWhetherThePopupOpens) {
    const eng::DateTime now{2024, 3, 5, 12, 0, 0};
    struct Case {
        const char* name;
        std::optional<double> awaySeconds;  // none: no last-login stamp
        bool tutorialRunning;
        std::optional<int32_t> opensWith;
    };
    const Case cases[] = {
        {"no stamp, a year away", std::nullopt, false, std::nullopt},
        {"below the minimum", kMin - 1, false, std::nullopt},
        {"exactly the minimum", kMin, false, std::nullopt},
        {"just above the minimum", kMin + 0.5, false, kMin},
        {"above the minimum", kMin + 10, false, kMin + 10},
        {"fractions are cut", kMin + 10.9, false, kMin + 10},
        {"just below the cap", kMax - 1, false, kMax - 1},
        {"at the cap", kMax, false, kMax},
        {"beyond the cap", kMax + 5000, false, kMax},
        {"clock set back", -3600, false, std::nullopt},
        {"above the minimum while a tutorial runs", kMin + 10, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::DateTime lastLogin = c.awaySeconds ? now.AddSeconds(-*c.awaySeconds) : eng::DateTime{};
        const eng::DateTime clock = c.awaySeconds ? now : now.AddSeconds(365.0 * 24 * 3600);
        std::optional<int32_t> queued = OfflineRewardRule::QueuedSeconds(lastLogin, clock, kMin, kMax);
        std::optional<int32_t> opened =
            queued && OfflineRewardRule::OpensNow(c.tutorialRunning) ? queued : std::nullopt;
        EXPECT_EQ(opened, c.opensWith);
    }
}

// A saved game whose last-login stamp lies `awaySeconds` before the test's start time (none: no stamp).
std::vector<uint8_t> SaveAwayFor(std::optional<double> awaySeconds) {
    Game game;
    EXPECT_TRUE(game.BootToStage());
    game.Mode().SetLastLoginTime(awaySeconds ? shell_test::kStartTime.AddSeconds(-*awaySeconds)
                                             : eng::DateTime{});
    game.Data().Save(true);
    return game.SaveBytes();
}

struct Opened {
    int32_t seconds;
    bool coverUp;
};

TEST(OfflineRewardAtStageLoad, OpensAtTheFirstStageLoadWithTheAbsence) {
    struct Case {
        const char* name;
        std::optional<double> awaySeconds;
        std::optional<int32_t> opensWith;
    };
    const Case cases[] = {
        {"new player", std::nullopt, std::nullopt},
        {"short absence", kMin - 60, std::nullopt},
        {"absence above the minimum", kMin + 10, kMin + 10},
        {"absence beyond the cap", kMax + 1000, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> saved = SaveAwayFor(c.awaySeconds);
        Game game({.save = saved});
        ASSERT_TRUE(game.BootToRoot());
        std::vector<Opened> opened;
        game.Root()->InGameSystem().OpenOfflineReward = [&](int32_t seconds, std::function<void()> onClose) {
            opened.push_back({seconds, game.CoverUp()});
            onClose();
        };
        ASSERT_TRUE(game.BootToStage());
        game.H().RunSeconds(2.5);
        if (!c.opensWith) {
            EXPECT_TRUE(opened.empty());
            continue;
        }
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].seconds, *c.opensWith);
        EXPECT_TRUE(opened[0].coverUp) << "the popup opens at once, under the cover's lift";

        // A next stage in the same run is not an absence.
        game.Root()->InGameSystem().NextGameStage(false);
        game.H().RunSeconds(3.0);
        ASSERT_EQ(game.Mode().GetStageData().StageIdx, 2);
        EXPECT_EQ(opened.size(), 1u);
    }
}

// The game's own opener: the offline-reward popup, filled with the absence. A new player's stage has no
// food open yet, so the offer is worth nothing and the popup closes at once.
TEST(OfflineRewardAtStageLoad, TheGamesOpenerShowsThePopupWithTheAbsence) {
    const std::vector<uint8_t> saved = SaveAwayFor(kMin + 100);
    Game game({.save = saved});
    ASSERT_TRUE(game.BootToStage());
    EXPECT_TRUE(game.Log().Contains("Offline reward: 400 s away"));
    PopupOfflineReward* popup = game.Root()->UISystem().GetUI<PopupOfflineReward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TimeSecond, kMin + 100);
    EXPECT_EQ(popup->RewardValue, eng::BigInteger(0));
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());
    game.H().RunSeconds(2.5);
    EXPECT_FALSE(game.CoverUp());
}

}  // namespace
