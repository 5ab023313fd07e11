// UserDataSystem's file side: which file to read at start, the mapping between the live records and
// SavedState in both directions, and the write.
#include "Game/Data/UserDataSystem.h"

#include "Game/Data/Save/SaveFileStore.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

std::string UserDataSystem::GetSaveFilePath() const { return eng::Files::PathInData(dataFileName); }

std::string UserDataSystem::GetBackUpSaveFilePath() const { return GetSaveFilePath() + ".backup"; }

void UserDataSystem::Load() {
    const std::string backupPath = GetBackUpSaveFilePath();
    const std::string savePath = GetSaveFilePath();
    bool applied = false;
    if (eng::Files::Exists(backupPath)) {
        // A damaged backup is moved aside by the store (logged) and start-up goes on with the main file.
        if (std::optional<SavedState> backup = SaveFileStore::ReadOrSetAside(backupPath)) {
            mainData = std::make_unique<UserDataMain>();
            eventData = std::make_unique<UserDataEvent>();
            MakeMainCurrent();
            ConnectReadOnlyDatas(*backup);
            applied = true;
            std::string error;
            if (!eng::Files::Delete(backupPath, &error))
                eng::Log::Errorf("Save backup {} was read but could not be deleted: {}", backupPath, error);
        }
    }
    if (!applied) {
        if (std::optional<SavedState> saved = SaveFileStore::ReadOrSetAside(savePath)) {
            ConnectReadOnlyDatas(*saved);
            applied = true;
        }
    }
    if (!applied) {
        if (dataState != ::DataState::Main) MakeMainCurrent();
        SyncHUDCurrency(-1);
    }
    loaded = true;
}

void UserDataSystem::SaveFile() {
    // Before Load the live state is the construction state; writing it would replace the player's file.
    if (!loaded) {
        eng::Log::Error("Save requested before the save file was loaded; nothing written");
        return;
    }
    flatBufferUserData = SaveFileWriter::Write(MakeSavedState());
    // The store replaces the file atomically and logs a failure; the previous file then stays intact.
    SaveFileStore::Write(GetSaveFilePath(), std::span<const uint8_t>(flatBufferUserData.data(),
                                                                     flatBufferUserData.size()));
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
    for (const auto& level : main.GetFishUpgradeDatas()) s.foodLevels.push_back({level->FishIdx, level->Level});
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
