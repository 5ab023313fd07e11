// UserDataSystem's file side: the folder lock, which file to read at start, the mapping between the live
// records and SavedState in both directions, the write and how its outcome is reported.
#include "Game/Data/UserDataSystem.h"

#include <fmt/format.h>

#include "Game/Data/Save/SaveFileStore.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "Game/Data/Save/SaveLimits.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Files.h"

std::string UserDataSystem::GetSaveFilePath() const {
    return eng::Files::PathInData(dataFileName);
}

std::string UserDataSystem::GetBackUpSaveFilePath() const {
    return GetSaveFilePath() + ".backup";
}

namespace {
constexpr std::string_view kFreshState = "starting from a fresh state";
}  // namespace

void UserDataSystem::Load() {
    const std::string savePath = GetSaveFilePath();
    const std::string backupPath = GetBackUpSaveFilePath();
    // Two games saving into one folder destroy each other's progress: only the lock holder writes.
    folderLock = eng::DataFolderLock::Acquire(eng::Files::DataDir(), dataFolderLockFileName, &folderInUse);
    if (!folderLock) {
        eng::Log::Errorf(
            "Progress will not be saved: {}. The save is read, but nothing in the folder is "
            "written, moved or deleted while the other one runs",
            folderInUse);
        SavingWorks.SetValue(false);
    }
    bool applied = eng::Files::Exists(backupPath) && ApplyBackup(backupPath, savePath);
    if (!applied) {
        if (std::optional<SavedState> saved = ReadSaveFile(savePath, kFreshState)) {
            ConnectReadOnlyDatas(*saved);
            applied = true;
        }
    }
    if (!applied) {
        if (dataState != ::DataState::Main) MakeMainCurrent();
        SyncHUDCurrency(-1);
    }
    loaded = true;
    // The backup's state reaches "Master.dat" before the backup goes: a crash before the game's first
    // save must not lose it. If this write fails the backup stays until a later save succeeds.
    if (backupToRetire) SaveFile();
}

bool UserDataSystem::ApplyBackup(const std::string& backupPath, const std::string& savePath) {
    const bool mainExists = eng::Files::Exists(savePath);
    const std::string fallback = mainExists ? fmt::format("using {}", savePath) : std::string(kFreshState);
    std::optional<SavedState> backup = ReadSaveFile(backupPath, fallback);
    if (!backup) return false;
    if (folderLock && mainExists) {
        // The backup's state is about to replace "Master.dat": a damaged one is kept, not overwritten.
        std::string problem;
        if (!SaveFileStore::Read(savePath, &problem) && !problem.empty())
            SaveFileStore::SetAside(savePath, problem, fmt::format("using the backup {}", backupPath));
    }
    mainData = std::make_unique<UserDataMain>();
    eventData = std::make_unique<UserDataEvent>();
    MakeMainCurrent();
    ConnectReadOnlyDatas(*backup);
    backupToRetire = folderLock != nullptr;
    return true;
}

std::optional<SavedState> UserDataSystem::ReadSaveFile(const std::string& path, std::string_view whatNext) {
    if (folderLock) return SaveFileStore::ReadOrSetAside(path, whatNext);
    std::string problem;
    std::optional<SavedState> state = SaveFileStore::Read(path, &problem);
    if (!state && !problem.empty())
        eng::Log::Errorf("Save file {} cannot be used ({}); left in place, {}", path, problem, whatNext);
    return state;
}

SaveResult UserDataSystem::SaveFile() {
    // Before Load the live state is the construction state; writing it would replace the player's file.
    if (!loaded) {
        eng::Log::Error("Save requested before the save file was loaded; nothing written");
        return {SaveResult::Outcome::NotLoaded, "the save file is not loaded yet"};
    }
    if (!folderLock) return {SaveResult::Outcome::FolderInUse, folderInUse};
    const SavedState state = MakeSavedState();
    SaveResult result;
    if (std::optional<std::string> exceeded = SaveLimits::Exceeded(state)) {
        // It would be refused at the next start; the last file that fits is kept instead.
        result = {SaveResult::Outcome::Failed,
                  "the progress is larger than a save file may hold: " + *exceeded};
    } else {
        flatBufferUserData = SaveFileWriter::Write(state);
        // Replaced atomically: on failure the previous file stays intact.
        if (std::optional<std::string> error = SaveFileStore::Write(
                GetSaveFilePath(),
                std::span<const uint8_t>(flatBufferUserData.data(), flatBufferUserData.size())))
            result = {SaveResult::Outcome::Failed, std::move(*error)};
    }
    NoteWriteOutcome(result);
    return result;
}

void UserDataSystem::NoteWriteOutcome(const SaveResult& result) {
    const std::string& folder = eng::Files::DataDir();
    if (!result.Ok()) {
        if (SavingWorks.Value()) {
            eng::Log::Errorf(
                "Progress can no longer be saved to {}: {}. Any earlier save there stays as it was, "
                "and every later save tries again",
                folder, result.error);
            SavingWorks.SetValue(false);
        }
        return;
    }
    if (backupToRetire) RetireBackup();
    if (!SavingWorks.Value()) {
        eng::Log::Infof("Progress is saved to {} again", folder);
        SavingWorks.SetValue(true);
    }
}

void UserDataSystem::RetireBackup() {
    const std::string backupPath = GetBackUpSaveFilePath();
    std::string error;
    if (eng::Files::Delete(backupPath, &error)) {
        backupToRetire = false;
        return;
    }
    // Tried again after every save: left behind, it would replace newer progress at the next start.
    if (!backupDeleteFailed)
        eng::Log::Errorf("Save backup {} is in Master.dat now but could not be deleted: {}", backupPath,
                         error);
    backupDeleteFailed = true;
}

std::string UserDataSystem::SavingStoppedText(const Quilmar::Localize* localize) const {
    return Quilmar::LocalizeExtention::GetFormat(localize, kSavingStoppedTextKey, eng::Files::DataDir());
}

std::string UserDataSystem::SavingResumedText(const Quilmar::Localize* localize) const {
    return Quilmar::LocalizeExtention::GetString(localize, kSavingResumedTextKey);
}

SavedState UserDataSystem::MakeSavedState() const {
    UserDataMain& main = *mainData;
    SavedState s;
    s.money = main.GetMoney().Value();
    s.cash = Cash.Value();
    s.lastLoginTicks = main.GetLastLoginTime().Ticks();
    s.curPlayDateTicks = main.GetCurPlayDateTime().Ticks();
    const StageData& stage = main.GetStageData();
    s.stageIdx = stage.StageIdx;
    s.facilityOpenOrder = stage.NextFacilityOpenOrderProperty.Value();
    s.facilities.reserve(stage.StageFacilityDataList.size());
    for (const auto& f : stage.StageFacilityDataList)
        s.facilities.push_back({f->FacilityIdx, f->MoneyCount, f->IsOpen, f->CapacityCountProperty.Value()});
    s.counters.reserve(RecordCount.size());
    for (const auto& [key, count] : RecordCount) s.counters.push_back({key, count});
    for (const auto& u : main.GetUpgradeGroupData().StageUpgradeCollectionList)
        s.upgrades.push_back({u->UpgradeIdx, u->UpgradeType, u->StageIdx, u->IsBuyCheckProperty.Value()});
    for (const auto& level : main.GetFishUpgradeDatas())
        s.foodLevels.push_back({level->FishIdx, level->Level});
    s.boostTime = main.GetBoostTime().Value();
    s.tutorial = Tutorial.Items();
    s.options = SavedState::Options{Language, Bgm, Effect, SlowGraphic, Vib, SubscribeOrder, AutoFelling};
    return s;
}

// The steps follow the file's own order, so subscribers see the same sequence of changes as ever.
void UserDataSystem::ConnectReadOnlyDatas(const SavedState& saved) {
    RecordCount.clear();
    if (dataState != ::DataState::Main) MakeMainCurrent();
    UserDataMain& main = *mainData;
    StageData& stage = main.GetStageData();
    stage.StageIdx = saved.stageIdx;
    Cash.SetValue(saved.cash);
    main.SetMoney(saved.money);
    // Ticks outside the calendar (say, negative) clamp to its ends.
    main.SetLastLoginTime(eng::DateTime::FromTicks(saved.lastLoginTicks));
    main.SetCurPlayDateTime(eng::DateTime::FromTicks(saved.curPlayDateTicks));
    for (const SavedState::Counter& c : saved.counters) RecordCount.emplace_back(c.key, c.count);
    Tutorial.Clear();
    for (const std::string& key : saved.tutorial) Tutorial.Add(key);
    Language = saved.options.language;
    Bgm = saved.options.bgm;
    Effect = saved.options.effect;
    SlowGraphic = saved.options.slowGraphic;
    Vib = saved.options.vibration;
    AutoFelling = saved.options.autoFelling;
    SubscribeOrder = saved.options.subscribeOrder;

    stage.StageFacilityDataList.clear();
    stage.StageIdx = saved.stageIdx;
    stage.NextFacilityOpenOrderProperty.SetValue(saved.facilityOpenOrder);
    stage.StageFacilityDataList.reserve(saved.facilities.size());
    for (const SavedState::Facility& f : saved.facilities)
        stage.StageFacilityDataList.push_back(
            std::make_shared<FacilityData>(f.facilityIdx, f.moneyCount, f.isOpen, f.capacityCount));

    main.SetBoostTime(saved.boostTime);
    auto& upgrades = main.GetUpgradeGroupData().StageUpgradeCollectionList;
    upgrades.Clear();
    for (const SavedState::Upgrade& u : saved.upgrades)
        upgrades.Add(std::make_shared<UpgradeData>(u.upgradeIdx, u.upgradeType, u.stageIdx, u.isBuyCheck));
    auto& levels = main.GetFishUpgradeDatas();
    levels.clear();
    levels.reserve(saved.foodLevels.size());
    for (const SavedState::FoodLevel& l : saved.foodLevels)
        levels.push_back(std::make_shared<StageFishUpgradeData>(l.fishIdx, l.level));
    SyncHUDCurrency(-1);
}
