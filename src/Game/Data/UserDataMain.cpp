/*
 * Refills a data set's stage, upgrades and notices in place, so references to these members stay
 * valid. Records are copied as shared pointers, which leaves source and target pointing at the
 * same objects.
 */
#include "Game/Data/UserDataMain.h"

void UserDataMain::SetStageData(const StageData& value) {
    if (&value == &stageData) return;
    stageData.StageFacilityDataList = value.StageFacilityDataList;
    stageData.StageIdx = value.StageIdx;
    stageData.NextFacilityOpenOrderProperty.SetValue(value.NextFacilityOpenOrderProperty.Value());
}

void UserDataMain::SetUpgradeGroupData(const UpgradeGroupData& value) {
    if (&value == &upgradeGroupData) return;
    // Iterating over a copy means a subscriber reacting to Clear or Add cannot disturb the loop.
    const std::vector<std::shared_ptr<UpgradeData>> records = value.StageUpgradeCollectionList.Items();
    upgradeGroupData.StageUpgradeCollectionList.Clear();
    for (const auto& record : records) upgradeGroupData.StageUpgradeCollectionList.Add(record);
}

void UserDataMain::SetNoticeCollections(const std::vector<std::shared_ptr<NoticeData>>& value) {
    // Given its own items, Clear would empty the list before the loop could read it.
    if (&value == &noticeCollections.Items()) return;
    noticeCollections.Clear();
    for (const auto& notice : value) noticeCollections.Add(notice);
}
