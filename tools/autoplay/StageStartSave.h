#pragma once
// The save a play test starts from when it starts past stage 1: a new player moved to stage N, written
// through the game's own save owner into the current data folder (eng::Files). It holds what the move to
// the next stage leaves in the file before the new stage has loaded: the stage index, no money, no
// records yet. The game's start-up then finishes the move (StageStartGrant::RecoverInterruptedMove):
// the stage's facility and upgrade records and its seed money, once.
#include <cstdint>
#include <string>

namespace autoplay {

bool WriteStageStartSave(int32_t stageIdx, std::string* error);

}  // namespace autoplay
