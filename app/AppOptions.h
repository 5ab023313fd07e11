#pragma once
// Command-line options of the executable.
#include <optional>
#include <string>

namespace otter {

struct AppOptions {
    bool headless = false;
    bool fast = false;           // virtual clock, frames as fast as the machine goes
    int frames = -1;             // stop after N frames (-1: run until quit)
    double seconds = -1;         // stop after S seconds of game time (-1: no limit)
    std::string dataDir;         // persistent-data folder override
    std::string assetsDir;       // defaults to the source tree's assets/
    std::string scene = "Boot";  // address of the first scene
    std::string screenshot;      // PNG of the last frame
    bool help = false;
};

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error);
const char* AppUsage();

}  // namespace otter
