// autoplay: the play-test driver. Plays the real game headless on the virtual clock with a scripted
// player that uses only the joystick, prints one key=value line per game minute and exits non-zero,
// naming the rule, when an invariant of the game breaks. `autoplay --help` lists the options.
#include <cstdio>
#include <string>

#include "autoplay/AutoplayOptions.h"
#include "autoplay/AutoplayRun.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = autoplay::ParseAutoplayOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "autoplay: %s\n%s", error.c_str(), autoplay::AutoplayUsageLine());
        return autoplay::kExitUsage;
    }
    if (options->help) {
        std::fputs(autoplay::AutoplayHelp(), stdout);
        return autoplay::kExitPlayed;
    }
    return autoplay::RunAutoplay(*options, stdout, stderr);
}
