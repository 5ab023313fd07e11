#pragma once
// The save of a player who has bought everything on one stage: every facility record of the stage open
// and every one-time upgrade of the stage bought (its workers hired with it). It is made by booting the
// game once on a fresh save (as HeadlessGame does, so a later stage starts as after a move to it),
// changing the records and saving through the game's own save owner; the next boot on that data folder
// (HeadlessGame::Settings::playSavedGame) plays it, and the stage sets itself up as it does for such a
// player. Used by the driver's `--start bought` and by the stage benchmark.
#include <string>

#include "autoplay/HeadlessGame.h"

namespace autoplay {

// `settings.dataDir` holds no save yet. `hireTransportWorkers` false leaves the transport workers'
// upgrades unbought (and so those workers unhired). Playable once the save is written; otherwise what
// the boot said (NoSuchStage, Failed) with the reason in `error`.
HeadlessGame::Booted WriteEverythingBoughtSave(const HeadlessGame::Settings& settings,
                                               bool hireTransportWorkers, std::string* error);

}  // namespace autoplay
