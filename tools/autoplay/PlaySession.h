#pragma once
// The play of one booted game: each frame the screens get their taps (ScreenPlayer) or the scripted
// player steers, the frame runs, the stage is read and the invariants are checked; a report line goes to
// `out` at every game minute, and the broken rule when one breaks ("invariant broken: <rule>: <details>").
// A move to the next stage prints "stage <n> cleared at t=<seconds>"; play goes on once the next stage
// plays, with the stage's ledgers started again. The end of the first-play guidance prints "guidance
// ended at t=<seconds>", a tutorial's start and end "tutorial <key> started at t=<seconds>" and
// "tutorial <key> ended at t=<seconds>".
//
//     PlaySession play(game, options, stdout, stderr);   // play starts now
//     return play.Run();                                  // until options.minutes of game time
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "autoplay/AutoplayOptions.h"
#include "autoplay/GuidanceWatch.h"
#include "autoplay/InvariantChecks.h"
#include "autoplay/ScreenPlayer.h"
#include "autoplay/ScreenSnapshot.h"
#include "autoplay/ScriptedPlayer.h"
#include "autoplay/ServedCounter.h"
#include "autoplay/StageEventCounts.h"
#include "autoplay/StageWorldReader.h"
#include "autoplay/TutorialWatch.h"
#include "autoplay/WorkerDropLog.h"

class IUserDataMode;

namespace autoplay {

class HeadlessGame;

class PlaySession {
  public:
    // `game` has booted to a playable stage; it and the streams outlive the session.
    PlaySession(HeadlessGame& game, const AutoplayOptions& options, std::FILE* out, std::FILE* err);

    // Plays until the game clock reaches options.minutes (or options.untilStage arrives); an exit status
    // of AutoplayRun.h.
    int Run();
    // One frame; the exit status once play is over (a broken rule, a lost stage, the stage aimed for
    // reached), none while it goes on.
    std::optional<int> Step();

    const InvariantChecks& Checks() const { return *checks; }
    const ScriptedPlayer& Player() const { return player; }
    const ScreenPlayer& Hand() const { return hand; }
    const StageReading& Reading() const { return reading; }
    const StageEventCounts& Events() const { return events; }
    int32_t StageIdx() const { return stageIdx; }
    bool Moving() const { return moving; }

    // Game seconds a move to the next stage may take until the next stage plays.
    static constexpr double kMoveLimitSeconds = 60;

  private:
    void Read();
    void ReadScreens();
    std::optional<int> Broken(const BrokenRule& broken);
    void BeginMove();
    std::optional<int> StepMove();
    std::optional<int> EndMove();
    void PrintLine(int64_t seconds);
    // One line to `out`, flushed at once (a run may be cut short).
    void Tell(const std::string& line);

    HeadlessGame& game;
    const AutoplayOptions& options;
    std::FILE* out;
    std::FILE* err;
    IUserDataMode& mode;
    StageWorldReader reader;
    WorkerDropLog workerDrops;
    StageReading reading;
    ScreenSnapshot screens;
    std::optional<InvariantChecks> checks;
    ScriptedPlayer player;
    ScreenPlayer hand;
    ServedCounter served;
    StageEventCounts events;
    GuidanceWatch guidance;
    TutorialWatch tutorials;
    int32_t stageIdx = 0;
    bool moving = false;
    double moveStarted = 0;
    ObjectId leftStage = 0;  // the world of the stage being left
    // What earlier stages counted (their ledgers are gone), and where the current stage's records began.
    int64_t cookedBefore = 0;
    int64_t dishSoldBefore = 0;
    int64_t levelsBefore = 0;
    int64_t upgradesBefore = 0;
    int32_t stageLevelsBase = 0;
    int32_t stageUpgradesBase = 0;
    double nextMinute = 60;
    std::chrono::steady_clock::time_point lastLineWall;
    uint64_t lastLineFrames = 0;
};

}  // namespace autoplay
