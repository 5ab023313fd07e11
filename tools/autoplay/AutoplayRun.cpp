/*
 * Runs one play test from parsed options to exit status. It opens the data folder, optionally
 * writes a prepared save into it, boots the game there and hands it to PlaySession, then prints
 * the frame rate and saves the screenshot. The boot result and the exit status are tracked
 * separately and joined at the end, where a failed run keeps its folder.
 */
#include "autoplay/AutoplayRun.h"

#include <optional>
#include <string>

#include "autoplay/DataFolder.h"
#include "autoplay/EverythingBoughtSave.h"
#include "autoplay/FrameRateReport.h"
#include "autoplay/HeadlessGame.h"
#include "autoplay/PlaySession.h"
#include "autoplay/StageWorldReader.h"

namespace autoplay {

namespace {
std::string DefaultAssetsDir() {
    return std::string(OTTER_SOURCE_DIR) + "/assets";
}
}  // namespace

// The folder is declared outside the game's block, so the game is destroyed before the folder is.
int RunAutoplay(const AutoplayOptions& options, std::FILE* out, std::FILE* err) {
    std::string error;
    std::optional<DataFolder> folder = DataFolder::Open(options.dataDir, &error);
    if (!folder) {
        std::fprintf(err, "autoplay: %s\n%s", error.c_str(), AutoplayUsageLine());
        return kExitUsage;
    }
    int status = kExitPlayed;
    // The last value is true when either a screenshot or drawing every frame is asked for.
    HeadlessGame::Settings settings{options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir,
                                    folder->Path(), options.stage, options.seed,
                                    !options.screenshot.empty() || options.draw};
    // Starts as Playable so that a fresh start, which writes no save beforehand, passes the check
    // below.
    HeadlessGame::Booted booted = HeadlessGame::Booted::Playable;
    if (options.start == StartKind::Bought) {
        booted = WriteEverythingBoughtSave(settings, true, &error);
        settings.playSavedGame = true;
    }
    if (booted == HeadlessGame::Booted::Playable) {
        HeadlessGame game(settings);
        FrameRateReport frameRate(game, options);
        // Begin comes before Boot, and its failure takes the same path as a failed boot, with its
        // reason in error.
        booted = frameRate.Begin(&error) ? game.Boot(&error) : HeadlessGame::Booted::Failed;
        if (booted == HeadlessGame::Booted::Playable) {
            for (const std::string& blind : StageWorldReader::BlindSpots())
                std::fprintf(err, "autoplay: cannot read yet: %s\n", blind.c_str());
            status = PlaySession(game, options, out, err).Run();
            frameRate.Print(out);
            if (!options.screenshot.empty()) {
                if (game.SaveScreenshot(options.screenshot, &error)) {
                    std::fprintf(out, "autoplay: wrote %s\n", options.screenshot.c_str());
                } else {
                    std::fprintf(err, "autoplay: --screenshot: %s\n", error.c_str());
                    // Replaces only a success: a run that broke an invariant still exits with 2
                    // when its screenshot fails as well.
                    if (status == kExitPlayed) status = kExitFailed;
                }
            }
        }
    }
    switch (booted) {
        case HeadlessGame::Booted::Playable:
            break;
        case HeadlessGame::Booted::NoSuchStage:
            std::fprintf(err, "autoplay: --stage %d: %s\n%s", options.stage, error.c_str(),
                         AutoplayUsageLine());
            // Returns at once as a usage error, so the folder is not kept as it is for a failed
            // boot.
            return kExitUsage;
        case HeadlessGame::Booted::Failed:
            std::fprintf(err, "autoplay: %s\n", error.c_str());
            status = kExitFailed;
            break;
    }
    // What went wrong stays to be looked at: the save and the game's log.
    if (status != kExitPlayed) {
        folder->Keep();
        std::fprintf(err, "autoplay: the game's data folder and log are in %s\n", folder->Path().c_str());
    }
    return status;
}

}  // namespace autoplay
