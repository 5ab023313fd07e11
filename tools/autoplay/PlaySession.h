#pragma once
// The play of one booted game: each frame the scripted player steers, the frame runs, the stage is read
// and the invariants are checked; a report line goes to `out` at every game minute, and the broken rule
// when one breaks ("invariant broken: <rule>: <details>").
//
//     PlaySession play(game, options, stdout, stderr);   // play starts now
//     return play.Run();                                  // until options.minutes of game time
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "autoplay/AutoplayOptions.h"
#include "autoplay/InvariantChecks.h"
#include "autoplay/ScriptedPlayer.h"
#include "autoplay/ServedCounter.h"
#include "autoplay/StageEventCounts.h"
#include "autoplay/StageWorldReader.h"

class IUserDataMode;

namespace autoplay {

class HeadlessGame;

class PlaySession {
  public:
    // `game` has booted to a playable stage; it and the streams outlive the session.
    PlaySession(HeadlessGame& game, const AutoplayOptions& options, std::FILE* out, std::FILE* err);

    // Plays until the game clock reaches options.minutes; an exit status of AutoplayRun.h.
    int Run();
    // One frame; the exit status once play is over (a broken rule, a lost stage), none while it goes on.
    std::optional<int> Step();

    const InvariantChecks& Checks() const { return *checks; }
    const ScriptedPlayer& Player() const { return player; }
    const StageReading& Reading() const { return reading; }
    const StageEventCounts& Events() const { return events; }

  private:
    void Read();
    void PrintLine(int64_t seconds);

    HeadlessGame& game;
    const AutoplayOptions& options;
    std::FILE* out;
    std::FILE* err;
    IUserDataMode& mode;
    StageWorldReader reader;
    StageReading reading;
    std::optional<InvariantChecks> checks;
    ScriptedPlayer player;
    ServedCounter served;
    StageEventCounts events;
    double nextMinute = 60;
    std::chrono::steady_clock::time_point lastLineWall;
    uint64_t lastLineFrames = 0;
};

}  // namespace autoplay
