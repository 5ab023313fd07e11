/*
 * Keeps one data set as plain members and exposes them through the IUserDataMode interface. Many
 * getters return references to the live objects, so callers can read, change or subscribe through
 * them. The setters write into those same objects, which keeps subscriptions attached when a value
 * is replaced. UserDataEvent derives from this class, so a change here affects both modes.
 */
#pragma once
// The main game's data set: money 0, both dates at 0 ticks, stage 1, no records.
#include "Game/Data/IUserDataMode.h"

class UserDataMain : public IUserDataMode {
  public:
    UserDataMain() = default;
    // Getters hand out references into this object, so its members must stay where they are.
    // Deleting the copy operations also means no move operations are generated.
    UserDataMain(const UserDataMain&) = delete;
    UserDataMain& operator=(const UserDataMain&) = delete;

    eng::rx::Property<eng::BigInteger>& GetMoney() override { return money; }
    // SetValue changes the content and keeps the Property object, so existing subscribers stay
    // connected.
    void SetMoney(const eng::BigInteger& value) override { money.SetValue(value); }
    eng::DateTime GetLastLoginTime() const override { return lastLoginTime; }
    void SetLastLoginTime(eng::DateTime value) override { lastLoginTime = value; }
    eng::DateTime GetCurPlayDateTime() const override { return curPlayDateTime; }
    void SetCurPlayDateTime(eng::DateTime value) override { curPlayDateTime = value; }
    StageData& GetStageData() override { return stageData; }
    void SetStageData(const StageData& value) override;
    eng::rx::Property<eng::BigInteger>& GetEnergyMoney() override { return energyMoney; }
    void SetEnergyMoney(const eng::BigInteger& value) override { energyMoney.SetValue(value); }
    eng::rx::Property<int32_t>& GetGachaCoin() override { return gachaCoin; }
    void SetGachaCoin(int32_t value) override { gachaCoin.SetValue(value); }
    UpgradeGroupData& GetUpgradeGroupData() override { return upgradeGroupData; }
    void SetUpgradeGroupData(const UpgradeGroupData& value) override;
    FishUpgradeList& GetFishUpgradeDatas() override { return fishUpgradeDatas; }
    // Replaces the list object as a whole, unlike the upgrades and notices, which are refilled
    // entry by entry. A caller passing a temporary avoids a copy.
    void SetFishUpgradeDatas(FishUpgradeList value) override { fishUpgradeDatas = std::move(value); }
    PlayerData& GetPlayerData() override { return playerData; }
    void SetPlayerData(const PlayerData& value) override {
        // Copies the value and not the Property, so subscribers of this set stay attached. This is
        // the one member carried over; a further one would need its own line here.
        playerData.VehiclePropertyIdx.SetValue(value.VehiclePropertyIdx.Value());
    }
    NoticeCollection& GetNoticeCollections() override { return noticeCollections; }
    void SetNoticeCollections(const std::vector<std::shared_ptr<NoticeData>>& value) override;
    eng::rx::Property<int32_t>& GetBoostTime() override { return boostTime; }
    void SetBoostTime(int32_t value) override { boostTime.SetValue(value); }

  private:
    eng::rx::Property<eng::BigInteger> money{eng::BigInteger(0)};
    // The two dates are plain values, so changing them notifies nobody.
    eng::DateTime lastLoginTime;    // 0 ticks
    eng::DateTime curPlayDateTime;  // 0 ticks
    // Reachable through a mutable reference, so it can change without SetStageData being called.
    StageData stageData;
    eng::rx::Property<eng::BigInteger> energyMoney{eng::BigInteger(0)};
    eng::rx::Property<int32_t> gachaCoin{0};
    UpgradeGroupData upgradeGroupData;
    FishUpgradeList fishUpgradeDatas;
    PlayerData playerData;
    NoticeCollection noticeCollections;
    eng::rx::Property<int32_t> boostTime{0};
};
