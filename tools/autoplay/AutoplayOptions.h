#pragma once
// Command-line options of the play-test driver (tools/autoplay).
#include <cstdint>
#include <optional>
#include <string>

namespace autoplay {

// What the save holds when play starts.
enum class StartKind {
    Fresh,   // a new player on the stage
    Bought,  // every facility of the stage open, every one-time upgrade bought (EverythingBoughtSave)
};

struct AutoplayOptions {
    int32_t stage = 1;  // a save that starts on this stage (1 and up)
    StartKind start = StartKind::Fresh;
    double minutes = 20;            // game minutes to play, > 0
    uint64_t seed = 1;              // seeds the game's random draws (routes, skins)
    std::string dataDir;            // the game's data folder; empty: a temporary one, removed after
    std::string assetsDir;          // empty: the source tree's assets/
    double waitLimitSeconds = 180;  // longest a customer may stay in one state and place, > 0
    std::string screenshot;         // non-empty: the last frame is drawn and written here as PNG
    int32_t untilStage = 0;         // > 0: play ends once this stage has arrived (it must within minutes)
    bool draw = false;              // every frame is drawn offscreen (software renderer, 540 x 960)
    bool frameRate = false;         // a frame-rate line at the end (FrameRateReport)
    bool help = false;
};

// The options, or none with the reason in `error`.
std::optional<AutoplayOptions> ParseAutoplayOptions(int argc, const char* const* argv, std::string* error);
// One line: every option in brackets.
const char* AutoplayUsageLine();
// The usage line and what each option means.
const char* AutoplayHelp();

}  // namespace autoplay
