#pragma once
// How fast the game runs under the driver (--frame-rate): wall time of each frame's engine tick (the
// driver's own reading and checks left out), split into the frames of play and the frames while a stage
// loads or unloads (the loading cover up, no stage, a scene load pending, or the stage changed). At the
// end one line:
//
//     frame-rate drawn=0 frames=7200 fps=14000 mean_ms=0.071 longest_ms=0.9 stage_change_frames=140
//     longest_stage_change_ms=31.2 at_t=2.3
//
// fps is simulated frames per wall second of play. With --draw every frame is drawn by the offscreen
// software renderer (540 x 960), also while loading.
#include <cstdint>
#include <cstdio>
#include <string>

#include "autoplay/AutoplayOptions.h"

namespace autoplay {

class HeadlessGame;

// The sums behind the line; frames are told to it, so it can be checked without a clock.
class FrameRateTally {
  public:
    void Add(double wallSeconds, bool stageChanging, double gameSeconds);
    std::string Line(bool drawn) const;

    int64_t PlayFrames() const { return playFrames; }
    int64_t StageChangeFrames() const { return changeFrames; }

  private:
    int64_t playFrames = 0;
    double playSeconds = 0;
    double longestPlay = 0;
    int64_t changeFrames = 0;
    double longestChange = 0;
    double longestChangeAt = 0;  // game seconds
};

class FrameRateReport {
  public:
    // Watches every frame `game` runs from now on, if options.frameRate; `game` outlives it.
    FrameRateReport(HeadlessGame& game, const AutoplayOptions& options);
    ~FrameRateReport();
    FrameRateReport(const FrameRateReport&) = delete;
    FrameRateReport& operator=(const FrameRateReport&) = delete;

    // With options.draw, opens the offscreen renderer so that every frame is drawn; false with the reason.
    bool Begin(std::string* error);
    // The line on `out`, if options.frameRate.
    void Print(std::FILE* out) const;

    const FrameRateTally& Tally() const { return tally; }

  private:
    void Frame(double wallSeconds);
    bool StageChanging() const;

    HeadlessGame& game;
    const AutoplayOptions& options;
    FrameRateTally tally;
    const void* lastStage = nullptr;  // identity only: the stage of the previous frame
};

}  // namespace autoplay
