// validate-content <assetsDir>: loads every address of the game's catalog headless (tables, settings,
// atlases, templates, scenes) and prints one line per content problem; exits 1 when there is any, else
// prints a summary and exits 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "validate-content/ContentChecks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: validate-content <assetsDir>\n");
        return 2;
    }
    // Headless: loading sound banks and scenes must not reach for a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The loaders report through the log; the validator prints those lines itself, once.
    eng::Log::SetStderr(false);
    content::ContentReport report;
    {
        eng::Engine engine(eng::Engine::Options{true, false});
        report = content::ValidateContent(argv[1]);
    }
    for (const std::string& line : report.problems) std::printf("%s\n", line.c_str());
    if (!report.Ok()) {
        std::printf("validate-content: %zu problem%s in %s\n", report.problems.size(),
                    report.problems.size() == 1 ? "" : "s", argv[1]);
        return 1;
    }
    const content::ContentSummary& s = report.summary;
    std::printf(
        "validate-content: %s is fine: %d tables, %d stages, %d facilities placed (%d kinds), "
        "%d foods, %d texts; loaded %d settings assets, %d templates, %d scenes\n",
        argv[1], s.tables, s.stages, s.facilities, s.kinds, s.foods, s.texts, s.settings, s.templates,
        s.scenes);
    return 0;
}
