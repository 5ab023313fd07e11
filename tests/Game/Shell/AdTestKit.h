#pragma once
// The real game booted headless (ShellTestKit) with the advertising wrapper's simulated network set by
// the test, a log that stamps every line with the virtual time it was written at, and what a caller of
// the wrapper sees: its log lines, when they came, and whether its actions ran.
//
//     ads_test::AdsGame game(R"({"failLoadKind": "NoFill"})");
//     ASSERT_TRUE(game.Boot());
//     game.RunUntilLogged("리워드 광고 로드 실패", 3);
//     game.Log().Delays("리워드 광고 로드 실패", "리워드 광고 로딩 시작")  // each failure to the next load
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Shell/AdManager.h"
#include "Game/Shell/ShellTestKit.h"
#include "engine/core/Log.h"

namespace ads_test {

// The wrapper's log texts the tests wait for and measure between.
namespace texts {
inline constexpr const char* kInitStart = "광고 SDK 초기화 시작...";
inline constexpr const char* kInterstitialFailed = "전면 광고 로드 실패 (시도";
inline constexpr const char* kInterstitialLoad = "전면 광고 로딩 시작";
inline constexpr const char* kLoaded = "리워드 광고 로드 성공";
inline constexpr const char* kPaused = "광고 관련 작업 일시 중지 (스테이지 전환 중)";
inline constexpr const char* kResumed = "광고 관련 작업 재개";
inline constexpr const char* kRewardedFailed = "리워드 광고 로드 실패 (시도";
inline constexpr const char* kRewardedLoad = "리워드 광고 로딩 시작";
inline constexpr const char* kTimeOut = "리워드 광고 로드 타임아웃";
}  // namespace texts

constexpr double kFrame = 1.0 / 60.0;  // the test games' frame

// Every log line from its construction on, with the unscaled virtual time it was written at.
class TimedLog {
  public:
    struct Line {
        double at;
        eng::LogLevel level;
        std::string text;
    };
    TimedLog();
    ~TimedLog();
    TimedLog(const TimedLog&) = delete;
    TimedLog& operator=(const TimedLog&) = delete;

    std::vector<Line> Lines() const;
    // Times of the lines that contain `fragment`, in order.
    std::vector<double> TimesOf(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    // The texts of the lines that contain any of `fragments`, in order.
    std::vector<std::string> Texts(const std::vector<std::string>& fragments) const;
    // For each line with `from`, the time until the next line with `to` after it (none: not listed).
    std::vector<double> Delays(std::string_view from, std::string_view to) const;

  private:
    struct State;
    std::shared_ptr<State> state;
    int sinkId = -1;
};

// Whether each delay is its expected value, waited out to the first frame at or after it.
testing::AssertionResult DelaysAre(const std::vector<double>& delays, const std::vector<double>& expected);

class AdsGame {
  public:
    // `network`: JSON of fields of AdSettings' "network" object that replace the repository's values.
    explicit AdsGame(std::string_view network = "{}");
    ~AdsGame();

    shell_test::Game& G() { return *game; }
    TimedLog& Log() { return log; }
    AdManager& Ads() { return *game->Root()->GetAdManager(); }
    double Now() const;

    // Boots until the root and its AdManager exist.
    bool Boot();
    // Boots until both ads are loaded.
    bool BootUntilLoaded();
    // Runs frames until `fragment` has been logged `count` times in all; false when `maxSeconds` of
    // virtual time ran out first. Long quiet stretches run in frames of `frame` seconds.
    bool RunUntilLogged(std::string_view fragment, int count = 1, double maxSeconds = 120.0,
                        double frame = kFrame);
    // Runs frames for `seconds` of virtual time.
    void Run(double seconds, double frame = kFrame);
    // The app goes to the background and comes back.
    void LeaveAndReturn();

  private:
    TimedLog log;  // before the game, so it sees its first line
    std::unique_ptr<shell_test::Game> game;
};

}  // namespace ads_test
