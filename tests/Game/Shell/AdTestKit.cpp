/*
 * Runs the game on patched ad settings and records its log with virtual times, so that tests can
 * check when something happened as well as whether it did. The caller's JSON is merged into the
 * repository's settings, and the result replaces the asset through the game's editAssets hook.
 * Frames are then run until a log line has appeared often enough or a span of virtual time has
 * passed. The recorded lines are searched by text fragment and turned into counts, times and
 * delays, which are compared with a tolerance of one frame.
 */
#include "Game/Shell/AdTestKit.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace ads_test {

// Held by shared_ptr from both the log and its sink, so a sink call still in progress during
// destruction writes to live memory. The mutex covers lines logged from other threads.
struct TimedLog::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

TimedLog::TimedLog() : state(std::make_shared<State>()) {
    sinkId = eng::Log::AddSink([s = state](eng::LogLevel level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({eng::Time::UnscaledTimeSinceStart(), level, std::string(text)});
    });
}

TimedLog::~TimedLog() {
    eng::Log::RemoveSink(sinkId);
}

// Returns a copy, so the searches below work on a fixed snapshot without holding the lock.
std::vector<TimedLog::Line> TimedLog::Lines() const {
    std::lock_guard lock(state->mutex);
    return state->lines;
}

std::vector<double> TimedLog::TimesOf(std::string_view fragment) const {
    std::vector<double> times;
    for (const Line& line : Lines())
        if (line.text.find(fragment) != std::string::npos) times.push_back(line.at);
    return times;
}

int TimedLog::Count(std::string_view fragment) const {
    return static_cast<int>(TimesOf(fragment).size());
}

std::vector<std::string> TimedLog::Texts(const std::vector<std::string>& fragments) const {
    std::vector<std::string> texts;
    for (const Line& line : Lines()) {
        for (const std::string& fragment : fragments) {
            if (line.text.find(fragment) != std::string::npos) {
                texts.push_back(line.text);
                // A line that matches several fragments is listed once.
                break;
            }
        }
    }
    return texts;
}

std::vector<double> TimedLog::Delays(std::string_view from, std::string_view to) const {
    const std::vector<Line> lines = Lines();
    std::vector<double> delays;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(from) == std::string::npos) continue;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[j].text.find(to) != std::string::npos) {
                delays.push_back(lines[j].at - lines[i].at);
                break;
            }
        }
    }
    return delays;
}

testing::AssertionResult DelaysAre(const std::vector<double>& delays, const std::vector<double>& expected) {
    auto list = [](const std::vector<double>& values) {
        std::string text;
        for (double v : values) text += (text.empty() ? "" : ", ") + fmt::format("{:.4f}", v);
        return "[" + text + "]";
    };
    bool same = delays.size() == expected.size();
    // A wait may end late by one frame but not early: 2.5 accepts 2.5 to about 2.5167, with 1e-6
    // for rounding. Testing `same` first keeps lists of different lengths from being indexed.
    for (size_t i = 0; same && i < delays.size(); ++i)
        same = delays[i] >= expected[i] - 1e-6 && delays[i] <= expected[i] + kFrame + 1e-6;
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "delays " << list(delays) << ", expected " << list(expected) << " (each up to one frame late)";
}

namespace {

// The repository's AdSettings with `network` merged into its "network" object.
std::string PatchedSettings(const nlohmann::json& network) {
    std::ifstream in(testing_support::Harness::AssetsDir() + "/Settings/AdSettings.json");
    // The last two arguments make bad JSON throw and let the file contain comments.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, true, true);
    // A merge patch keeps the fields it does not name and removes those given as null; an empty
    // object changes nothing.
    settings["network"].merge_patch(network);
    return settings.dump(1);
}

}  // namespace

AdsGame::AdsGame(std::string_view network) {
    const std::string settings = PatchedSettings(nlohmann::json::parse(network));
    shell_test::Game::Options options;
    options.editAssets = [settings](const std::string& root) {
        shell_test::ReplaceFile(root, "AdSettings", settings);
    };
    game = std::make_unique<shell_test::Game>(options);
}

AdsGame::~AdsGame() = default;

double AdsGame::Now() const {
    return eng::Time::UnscaledTimeSinceStart();
}

bool AdsGame::Boot() {
    // Ads() dereferences this pointer, so call it only after a successful boot.
    return game->BootToRoot() && game->Root()->GetAdManager() != nullptr;
}

bool AdsGame::BootUntilLoaded() {
    if (!Boot()) return false;
    return game->H().RunUntil([this] { return Ads().IsRewardAdLoaded() && Ads().IsInterAdLoaded(); }, 600);
}

// The count covers the whole log, so pass running totals: if the lines are already there, it
// returns true without running a frame.
bool AdsGame::RunUntilLogged(std::string_view fragment, int count, double maxSeconds, double frame) {
    const double end = Now() + maxSeconds;
    while (log.Count(fragment) < count) {
        if (Now() >= end) return false;
        game->H().RunFrame(frame);
    }
    return true;
}

void AdsGame::Run(double seconds, double frame) {
    // Without the small margin, rounding in the summed frame times could leave the clock just
    // short of the end and cost an extra frame.
    const double end = Now() + seconds - 1e-9;
    while (Now() < end) game->H().RunFrame(frame);
}

void AdsGame::LeaveAndReturn() {
    game->H().GetEngine().SetInBackground(true);
    game->H().RunFrames(1);  // no frame runs while away
    game->H().GetEngine().SetInBackground(false);
}

}  // namespace ads_test
