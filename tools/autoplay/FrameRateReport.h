#pragma once
// How fast the game runs under the driver (--frame-rate): wall time of each frame's engine tick (the
// driver's own reading and checks left out), split into the frames of play and the frames while a stage
// loads or unloads (the loading cover up, no stage, a scene load pending, or the stage changed): those
// before the first frame of play are the boot, those after it a move to another stage. At the end one
// line (wrapped here):
//
//     frame-rate drawn=0 frames=7200 fps=14000 mean_ms=0.071 longest_ms=0.9 longest_at_t=31.4
//     boot_frames=128 longest_boot_ms=410.2 move_frames=120 longest_move_ms=31.2 longest_move_at_t=662.1
//
// fps is simulated frames per wall second of play; times are wall milliseconds, at_t game seconds. With
// --draw every frame is drawn by the offscreen software renderer (540 x 960), also while loading.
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

    int64_t PlayFrames() const { return play.frames; }
    int64_t BootFrames() const { return boot.frames; }
    int64_t MoveFrames() const { return move.frames; }

  private:
    struct Stretch {
        int64_t frames = 0;
        double seconds = 0;    // wall
        double longest = 0;    // wall
        double longestAt = 0;  // game seconds
        void Add(double wallSeconds, double gameSeconds);
    };
    Stretch play, boot, move;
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
