/*
 * Answers from a table row and a stage: the member call gathers the current stage and the table,
 * the static one decides from what it is given.
 */
#include "Game/Systems/ContentsOpenSystem.h"

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Table/Define/ContentsOpenCheck.h"
#include "Quilmar/Table/Tables.h"

bool ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType opentype) const {
    UserDataSystem* data = UserDataSystem::Instance();
    IUserDataMode* mode = data ? data->CurMode() : nullptr;
    if (!mode) return false;
    return ContentsOpenCheck(opentype, mode->GetStageData(),
                             Quilmar::Tables::Find<Quilmar::ContentsOpenCheck>());
}

bool ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType opentype, StageData& stage,
                                           const Quilmar::ContentsOpenCheck* table) {
    const Quilmar::ContentsOpenCheckData* row =
        table ? table->GetData(static_cast<int32_t>(opentype)) : nullptr;
    if (!row) return false;
    const std::shared_ptr<FacilityData> facility = stage.FindFacilityData(row->open_facilityidx());
    // With a row for stage 2, stage 3 is unlocked even if the facility is closed, stage 2 needs it
    // open, and stage 1 falls through to false.
    if (stage.StageIdx > row->stage_idx()) return true;
    return stage.StageIdx == row->stage_idx() && facility && facility->IsOpen;
}
