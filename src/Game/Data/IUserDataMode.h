#pragma once
// One data set of the player's live state (the main game or the event mode). Every property has a get
// and a set accessor, get first, in this order. Getters hand out the data set's own objects, which live
// as long as the data set: a setter never replaces an object, it sets the observable's value or copies
// the given record's contents into the held record (notifying as each observable changes), so
// references and subscriptions taken earlier stay valid.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Data/NoticeData.h"
#include "Game/Data/PlayerData.h"
#include "Game/Data/StageData.h"
#include "Game/Data/StageFishUpgradeData.h"
#include "Game/Data/UpgradeGroupData.h"
#include "engine/core/BigInteger.h"
#include "engine/core/DateTime.h"
#include "engine/rx/Collection.h"
#include "engine/rx/Property.h"

class IUserDataMode {
  public:
    using FishUpgradeList = std::vector<std::shared_ptr<StageFishUpgradeData>>;
    using NoticeCollection = eng::rx::Collection<std::shared_ptr<NoticeData>>;

    virtual ~IUserDataMode() = default;

    // The mode's money; may go below 0.
    virtual eng::rx::Property<eng::BigInteger>& GetMoney() = 0;
    virtual void SetMoney(const eng::BigInteger& value) = 0;
    // Local wall clock of the last move to the background or offline-reward claim; 0 ticks = never.
    virtual eng::DateTime GetLastLoginTime() const = 0;
    virtual void SetLastLoginTime(eng::DateTime value) = 0;
    // Kept in the file only; nothing in play changes it.
    virtual eng::DateTime GetCurPlayDateTime() const = 0;
    virtual void SetCurPlayDateTime(eng::DateTime value) = 0;
    virtual StageData& GetStageData() = 0;
    virtual void SetStageData(const StageData& value) = 0;
    // Second currency; not saved.
    virtual eng::rx::Property<eng::BigInteger>& GetEnergyMoney() = 0;
    virtual void SetEnergyMoney(const eng::BigInteger& value) = 0;
    // Ticket currency, 32-bit; not saved.
    virtual eng::rx::Property<int32_t>& GetGachaCoin() = 0;
    virtual void SetGachaCoin(int32_t value) = 0;
    virtual UpgradeGroupData& GetUpgradeGroupData() = 0;
    virtual void SetUpgradeGroupData(const UpgradeGroupData& value) = 0;
    // One level record per food kind looked up or levelled, in creation order.
    virtual FishUpgradeList& GetFishUpgradeDatas() = 0;
    virtual void SetFishUpgradeDatas(FishUpgradeList value) = 0;
    // The vehicle being ridden; not saved.
    virtual PlayerData& GetPlayerData() = 0;
    virtual void SetPlayerData(const PlayerData& value) = 0;
    // The HUD notices; not saved.
    virtual NoticeCollection& GetNoticeCollections() = 0;
    virtual void SetNoticeCollections(const std::vector<std::shared_ptr<NoticeData>>& value) = 0;
    // Seconds of sale boost left, 0 and up.
    virtual eng::rx::Property<int32_t>& GetBoostTime() = 0;
    virtual void SetBoostTime(int32_t value) = 0;
};
