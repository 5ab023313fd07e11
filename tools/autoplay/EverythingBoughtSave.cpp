/*
 * Boots a game without drawing, edits its records in memory and has the game's own data owner
 * write them out. The order matters: the records exist only after a playable boot, and the edits
 * reach the disk only through the Save at the end. The game is local, so it is gone before the
 * caller boots again on the same folder.
 */
#include "autoplay/EverythingBoughtSave.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Quilmar/Table/Define/StageFacilityInfo.h"
#include "Quilmar/Table/Tables.h"

namespace autoplay {

HeadlessGame::Booted WriteEverythingBoughtSave(const HeadlessGame::Settings& settings,
                                               bool hireTransportWorkers, std::string* error) {
    HeadlessGame::Settings fresh = settings;
    // Overrides whatever the caller set, on a copy, so the same settings can be reused for the
    // boot that plays the save.
    fresh.playSavedGame = false;
    fresh.drawable = false;
    HeadlessGame game(fresh);
    if (const HeadlessGame::Booted booted = game.Boot(error); booted != HeadlessGame::Booted::Playable)
        return booted;
    IUserDataMode* mode = game.Data() ? game.Data()->CurMode() : nullptr;
    if (!mode) {
        if (error) *error = "the save owner has no data set after the boot";
        return HeadlessGame::Booted::Failed;
    }
    StageData& stage = mode->GetStageData();
    const Quilmar::StageFacilityInfo* facilities = Quilmar::Tables::Find<Quilmar::StageFacilityInfo>();
    if (!facilities) {
        if (error) *error = "the game has no StageFacilityInfo table";
        return HeadlessGame::Booted::Failed;
    }
    // The stage's own facilities (the list may hold records of others that lookups added), and the open
    // order as after opening each of them in turn: no unlock spot is next.
    int32_t opened = 0;
    // Goes by the table's rows and not by the stage's records, and counts the rows that match. A
    // stage with 12 rows ends with 12 facilities open and an open order of 12.
    for (const Quilmar::StageFacilityInfoData& row : facilities->DataList()) {
        if (row.stageidx() != stage.StageIdx) continue;
        stage.FindFacilityData(row.facilityidx())->IsOpen = true;
        ++opened;
    }
    stage.NextFacilityOpenOrderProperty.SetValue(opened);
    constexpr int32_t kTransport = static_cast<int32_t>(UpgradeSystem::UpgradeType::AddTransportStaff);
    // Upgrades of other stages stay as they are; the transport type is skipped only when
    // hireTransportWorkers is false.
    for (const auto& upgrade : mode->GetUpgradeGroupData().StageUpgradeCollectionList)
        if (upgrade && upgrade->StageIdx == stage.StageIdx &&
            (hireTransportWorkers || upgrade->UpgradeType != kTransport))
            upgrade->UpgradeGet();
    const SaveResult saved = game.Data()->Save(true);
    if (saved.outcome != SaveResult::Outcome::Written) {
        if (error) *error = "the everything-bought save was not written: " + saved.error;
        return HeadlessGame::Booted::Failed;
    }
    return HeadlessGame::Booted::Playable;
}

}  // namespace autoplay
