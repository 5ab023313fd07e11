// GameNotificationSystem's red dots: the entries, the three rules and what makes them run.
#include <utility>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// Create and both full updates walk this list, so a category missing here would get no entry and
// no evaluation.
constexpr Category kCategories[] = {Category::UpgradePopup, Category::StageClear, Category::UpgradeProduct};

IUserDataMode* CurrentMode() {
    UserDataSystem* data = UserDataSystem::Instance();
    return data ? data->CurMode() : nullptr;
}

}  // namespace

GameNotificationSystem::RuleInputs GameNotificationSystem::Inputs() const {
    // A supplied source replaces the whole set: a pointer it leaves null is not filled from the
    // loaded tables, and the rules needing it answer false.
    if (environment.inputs) return environment.inputs();
    GameRoot* root = GameRoot::GetInstance();
    return RuleInputs{Quilmar::Tables::Find<Quilmar::UpgradeInfo>(),
                      Quilmar::Tables::Find<Quilmar::FacilityUpgrade>(),
                      Quilmar::Tables::Find<Quilmar::StageInfo>(), Quilmar::Tables::Find<Quilmar::FishInfo>(),
                      root ? &root->FacilitySystem() : nullptr};
}

void GameNotificationSystem::Create() {
    // Old entries and subscriptions go first, so calling this again does not leave two
    // subscriptions running the same rules.
    notifications.Clear();
    disposables.Clear();
    // The entries must exist before the money subscription below, which evaluates the rules
    // immediately; UpdateNotification would find no entry and drop the result.
    for (const Category category : kCategories) {
        auto entry = std::make_shared<NotificationData>();
        entry->category = category;
        notifications.Add(category, NotificationList{std::move(entry)});
    }

    IUserDataMode* mode = CurrentMode();
    if (!mode) return;
    mode->GetMoney().Subscribe([this](const eng::BigInteger&) { OnMoneyChanged(); }).AddTo(disposables);
    for (const std::shared_ptr<UpgradeData>& record :
         mode->GetUpgradeGroupData().StageUpgradeCollectionList.Items())
        if (record && !record->IsBuyCheckProperty.Value())
            record->IsBuyCheckProperty.Subscribe([this](bool) { OnUpgradeBuyChanged(); }, true)
                .AddTo(disposables);

    // The callback can outlive this system, so it captures a weak pointer to the shared cell
    // rather than `this`. The cell holds a plain pointer and does not own the system; it expires
    // with the member self_. Calling Create twice within the second leaves both callbacks pending,
    // which merely evaluates the rules again.
    std::function<void()> later = [weak = std::weak_ptr<GameNotificationSystem*>(self_)] {
        if (const std::shared_ptr<GameNotificationSystem*> self = weak.lock()) (*self)->DelayedFirstUpdate();
    };
    if (environment.waitTimeAndCallback)
        environment.waitTimeAndCallback(1.f, std::move(later));
    else if (GameRoot* root = GameRoot::GetInstance())
        root->WaitTimeAndCallback(1.f, std::move(later));
}

std::shared_ptr<GameNotificationSystem::NotificationData> GameNotificationSystem::GetData(
    NotificationCategory _key, int _targetIdx, int _targetSubIdx) const {
    const NotificationList* list = notifications.Find(_key);
    if (!list) return nullptr;
    for (const std::shared_ptr<NotificationData>& entry : *list)
        if (entry && entry->targetIdx == _targetIdx && entry->targetSubIdx == _targetSubIdx) return entry;
    return nullptr;
}

void GameNotificationSystem::OnMoneyChanged() {
    for (const Category category : kCategories) UpdateNotification(category);
}

void GameNotificationSystem::DelayedFirstUpdate() {
    for (const Category category : kCategories) UpdateNotification(category);
}

void GameNotificationSystem::OnUpgradeBuyChanged() {
    UpdateNotification(Category::StageClear);
}

void GameNotificationSystem::UpdateNotification(NotificationCategory category) {
    // Holding the entry by shared pointer keeps it alive while SetValue notifies its listeners,
    // even if the dictionary is refilled meanwhile.
    const std::shared_ptr<NotificationData> entry = GetData(category, -1, -1);
    IUserDataMode* mode = CurrentMode();
    // With no entry or no data set the dot keeps its last value instead of switching off.
    if (!entry || !mode) return;
    const RuleInputs in = Inputs();
    switch (category) {
        case Category::UpgradePopup:
            entry->on.SetValue(UpgradePopupRule(*mode, in));
            break;
        case Category::StageClear:
            entry->on.SetValue(StageClearRule(*mode, in));
            break;
        case Category::UpgradeProduct:
            entry->on.SetValue(UpgradeProductRule(*mode, in));
            break;
    }
}

// The rules only read (looking a facility record up may append a closed one), so they walk the lists
// in place rather than over copies.

bool GameNotificationSystem::UpgradePopupRule(IUserDataMode& mode, const RuleInputs& in) const {
    if (!in.upgradeInfo) return false;
    const eng::BigInteger& money = mode.GetMoney().Value();
    for (const std::shared_ptr<UpgradeData>& record :
         mode.GetUpgradeGroupData().StageUpgradeCollectionList.Items()) {
        if (!record || record->IsBuyCheckProperty.Value()) continue;
        // The key uses the record's own stage, not the current one. A record without a row is
        // skipped, not treated as free.
        const Quilmar::UpgradeInfoData* row = in.upgradeInfo->GetData({record->StageIdx, record->UpgradeIdx});
        // Equality is enough: with money 500 and costs 800 and 500, the first record fails and the
        // second turns the dot on.
        if (row && money >= row->cost()) return true;
    }
    return false;
}

bool GameNotificationSystem::StageClearRule(IUserDataMode& mode, const RuleInputs& in) const {
    if (!in.facilityUpgrade || !in.stageInfo || !in.facilities) return false;
    // One unbought record settles the answer; an empty list passes this step.
    for (const std::shared_ptr<UpgradeData>& record :
         mode.GetUpgradeGroupData().StageUpgradeCollectionList.Items())
        if (record && !record->IsBuyCheckProperty.Value()) return false;
    const int32_t stageIdx = mode.GetStageData().StageIdx;
    int32_t foodsOfStage = 0;
    // The table covers several stages, so only rows of the current one count. With three such rows
    // and two foods at their highest level, 2 differs from 3 and the dot stays off.
    for (const Quilmar::FacilityUpgradeData& row : in.facilityUpgrade->DataList())
        if (row.stageidx() == stageIdx) ++foodsOfStage;
    // A food with no level record yet is not counted at its highest level, so it keeps the stage open.
    if (in.facilities->GetFishUpgradeMaxLevelCount(in.facilityUpgrade) != foodsOfStage) return false;
    const Quilmar::StageInfoData* stage = in.stageInfo->GetData(stageIdx);
    // A stage without a row yields false, before its money threshold is read.
    return stage && mode.GetMoney().Value() >= stage->next_stage_money();
}

bool GameNotificationSystem::UpgradeProductRule(IUserDataMode& mode, const RuleInputs& in) const {
    if (!in.facilityUpgrade || !in.facilities) return false;
    StageData& stage = mode.GetStageData();
    const eng::BigInteger& money = mode.GetMoney().Value();
    for (const std::shared_ptr<StageFishUpgradeData>& record : mode.GetFishUpgradeDatas()) {
        if (!record) continue;
        // The row supplies the level cap and the facility to check. Requiring it also matters for
        // the price, which is 0 without a row and would look affordable.
        const Quilmar::FacilityUpgradeData* row =
            in.facilityUpgrade->GetData({stage.StageIdx, record->FishIdx});
        // The cap itself is excluded: with a maximum of 25, level 24 can still be raised and level
        // 25 is skipped.
        if (!row || record->Level >= row->max_ugprade_count()) continue;
        const std::shared_ptr<FacilityData> facility =
            stage.FindFishFacilityData(row->facilityidx(), in.fishInfo);
        // A food whose facility is still closed does not light the dot, however low its price.
        if (!facility || !facility->IsOpen) continue;
        // The price is for one step, from Level to Level + 1, and the first affordable food ends
        // the search.
        if (money >=
            in.facilities->GetFishUpgradeLevelCost(record->FishIdx, record->Level, in.facilityUpgrade))
            return true;
    }
    return false;
}
