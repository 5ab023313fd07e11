// otter-shop: opens the engine, loads the boot scene and runs frames in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "AppOptions.h"
#include "AppRunner.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = otter::ParseAppOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "otter-shop: %s\n%s", error.c_str(), otter::AppUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(otter::AppUsage(), stdout);
        return 0;
    }
    return otter::RunApp(*options);
}
