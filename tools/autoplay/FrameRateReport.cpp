#include "autoplay/FrameRateReport.h"

#include <fmt/format.h>
#include <algorithm>

#include "Game/Shell/GameRoot.h"
#include "Game/UI/LoadingBasic.h"
#include "autoplay/HeadlessGame.h"
#include "engine/core/Scene.h"

namespace autoplay {

void FrameRateTally::Add(double wallSeconds, bool stageChanging, double gameSeconds) {
    if (stageChanging) {
        ++changeFrames;
        if (wallSeconds > longestChange) {
            longestChange = wallSeconds;
            longestChangeAt = gameSeconds;
        }
        return;
    }
    ++playFrames;
    playSeconds += wallSeconds;
    longestPlay = std::max(longestPlay, wallSeconds);
}

std::string FrameRateTally::Line(bool drawn) const {
    const double fps = playSeconds > 0 ? static_cast<double>(playFrames) / playSeconds : 0;
    const double meanMs = playFrames > 0 ? playSeconds * 1000 / static_cast<double>(playFrames) : 0;
    return fmt::format(
        "frame-rate drawn={} frames={} fps={:.0f} mean_ms={:.3f} longest_ms={:.2f} stage_change_frames={} "
        "longest_stage_change_ms={:.2f} at_t={:.2f}",
        drawn ? 1 : 0, playFrames, fps, meanMs, longestPlay * 1000, changeFrames, longestChange * 1000,
        longestChangeAt);
}

FrameRateReport::FrameRateReport(HeadlessGame& g, const AutoplayOptions& o) : game(g), options(o) {
    if (options.frameRate) game.SetFrameObserver([this](double wallSeconds) { Frame(wallSeconds); });
}

FrameRateReport::~FrameRateReport() {
    if (options.frameRate) game.SetFrameObserver(nullptr);
}

bool FrameRateReport::Begin(std::string* error) {
    if (!options.draw) return true;
    if (game.StartDrawing(error)) return true;
    if (error) *error = "--draw: " + *error;
    return false;
}

void FrameRateReport::Print(std::FILE* out) const {
    if (options.frameRate) std::fprintf(out, "%s\n", tally.Line(options.draw).c_str());
}

bool FrameRateReport::StageChanging() const {
    const GameRoot* root = game.Root();
    const LoadingBasic* cover = root ? root->Loading.Get() : nullptr;
    return !game.Stage() || (cover && cover->IsShown()) || eng::SceneManager::IsLoading();
}

void FrameRateReport::Frame(double wallSeconds) {
    // The frame that took the old stage away or brought the new one counts as a change too.
    const void* stage = game.Stage();
    const bool changed = stage != lastStage;
    lastStage = stage;
    tally.Add(wallSeconds, changed || StageChanging(), game.Seconds());
}

}  // namespace autoplay
