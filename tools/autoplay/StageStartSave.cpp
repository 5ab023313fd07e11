/*
 * Loads the player data through a temporary owner, changes only the stage index and the money, and
 * writes it back. A failure returns false and is described in error unless that is null.
 */
#include "autoplay/StageStartSave.h"

#include "Game/Data/UserDataSystem.h"

namespace autoplay {

bool WriteStageStartSave(int32_t stageIdx, std::string* error) {
    UserDataSystem data;  // before the game root exists: the only owner, released before boot
    data.Load();
    IUserDataMode* mode = data.CurMode();
    if (!mode) {
        if (error) *error = "the save owner has no data set after loading";
        return false;
    }
    mode->GetStageData().SetStageIdx(stageIdx);
    mode->SetMoney(eng::BigInteger(0));
    const SaveResult result = data.Save(true);
    // Every outcome other than Written counts as a failure here.
    if (result.outcome != SaveResult::Outcome::Written) {
        if (error)
            *error = "the stage " + std::to_string(stageIdx) + " save was not written: " + result.error;
        return false;
    }
    return true;
}

}  // namespace autoplay
