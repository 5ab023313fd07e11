/*
 * Receives the wall time of each frame from the game's frame observer, decides whether the stage
 * was changing in that frame, and adds it to one of three running sums. Print turns the sums into
 * one line at the end. The observer is set in the constructor and removed in the destructor,
 * because it captures this and the game lives longer.
 */
#include "autoplay/FrameRateReport.h"

#include <fmt/format.h>
#include <algorithm>

#include "Game/Shell/GameRoot.h"
#include "Game/UI/LoadingBasic.h"
#include "autoplay/HeadlessGame.h"
#include "engine/core/Scene.h"

namespace autoplay {

void FrameRateTally::Stretch::Add(double wallSeconds, double gameSeconds) {
    ++frames;
    seconds += wallSeconds;
    // Strictly greater, so of two equally long frames the earlier one keeps its time.
    if (wallSeconds > longest) {
        longest = wallSeconds;
        longestAt = gameSeconds;
    }
}

void FrameRateTally::Add(double wallSeconds, bool stageChanging, double gameSeconds) {
    // The first frame of play closes the boot for good. With 100 changing frames, 500 of play and
    // 20 changing again, boot has 100, play 500 and move 20.
    Stretch& stretch = !stageChanging ? play : play.frames == 0 ? boot : move;
    stretch.Add(wallSeconds, gameSeconds);
}

std::string FrameRateTally::Line(bool drawn) const {
    // Both figures fall back to 0 when no play was recorded, instead of dividing by zero. For
    // example, 7200 frames in 0.6 wall seconds give 12000 fps and a mean of 0.083 ms.
    const double fps = play.seconds > 0 ? static_cast<double>(play.frames) / play.seconds : 0;
    const double meanMs = play.frames > 0 ? play.seconds * 1000 / static_cast<double>(play.frames) : 0;
    return fmt::format(
        "frame-rate drawn={} frames={} fps={:.0f} mean_ms={:.3f} longest_ms={:.2f} longest_at_t={:.2f} "
        "boot_frames={} longest_boot_ms={:.2f} move_frames={} longest_move_ms={:.2f} "
        "longest_move_at_t={:.2f}",
        drawn ? 1 : 0, play.frames, fps, meanMs, play.longest * 1000, play.longestAt, boot.frames,
        boot.longest * 1000, move.frames, move.longest * 1000, move.longestAt);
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
    // Without a root there is no cover to ask, and the other two conditions decide alone.
    const LoadingBasic* cover = root ? root->Loading.Get() : nullptr;
    return !game.Stage() || (cover && cover->IsShown()) || eng::SceneManager::IsLoading();
}

void FrameRateReport::Frame(double wallSeconds) {
    // The frame that took the old stage away or brought the new one counts as a change too.
    const void* stage = game.Stage();
    const bool changed = stage != lastStage;
    // Updated on every frame, so one swap of stages marks a single frame as changed; later ones
    // count as changing only if StageChanging says so.
    lastStage = stage;
    tally.Add(wallSeconds, changed || StageChanging(), game.Seconds());
}

}  // namespace autoplay
