/*
 * Works out the offline reward in two separate steps: how many seconds of an absence count, and
 * what money they are worth. The short CalcOfflineReward gathers the current stage, tables and
 * divisor and hands them to the full one, which works from its arguments alone.
 */
#include "Game/Shell/OfflineRewardRule.h"

#include <algorithm>

#include "Game/Data/StageData.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Quilmar/Table/Define/FacilityInfo.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Tables.h"

std::optional<int32_t> OfflineRewardRule::QueuedSeconds(eng::DateTime lastLogin, eng::DateTime now,
                                                        int32_t minSeconds, int32_t maxSeconds) {
    if (lastLogin == eng::DateTime{}) return std::nullopt;  // never stamped
    const double absence = (now - lastLogin).TotalSeconds();
    // With a minimum of 60 and a maximum of 3600, an absence of 60 seconds gives nothing, 60.9
    // gives 60 and 5000 gives 3600. A clock set back makes the absence negative, which gives
    // nothing either.
    if (!(absence > static_cast<double>(minSeconds))) return std::nullopt;
    // Compared as double before the cast, so a very long absence cannot overflow int32_t.
    if (absence < static_cast<double>(maxSeconds)) return static_cast<int32_t>(absence);
    return maxSeconds;
}

eng::BigInteger OfflineRewardRule::CalcOfflineReward(int32_t seconds, const StageData& stage,
                                                     const Quilmar::FacilityInfo* facilities,
                                                     const Quilmar::FishInfo* fish, int32_t valueSeconds) {
    if (seconds <= 0 || valueSeconds <= 0 || !facilities || !fish) return eng::BigInteger(0);
    int32_t food = 0;
    for (const auto& record : stage.StageFacilityDataList) {
        if (!record || !record->IsOpen) continue;
        if (const Quilmar::FacilityInfoData* row = facilities->GetData(record->FacilityIdx))
            food = std::max(food, row->fish_idx());
    }
    if (food < 1) return eng::BigInteger(0);
    const Quilmar::FishInfoData* row = fish->GetData(food);
    if (!row || row->base_revenue() <= 0) return eng::BigInteger(0);
    // Multiplying before dividing loses less: revenue 30 for 100 seconds over 7 gives 3000 / 7 =
    // 428, while taking 100 / 7 first would give 420.
    const int64_t earned = static_cast<int64_t>(row->base_revenue()) * seconds / valueSeconds;
    return eng::BigInteger(earned);
}

eng::BigInteger OfflineRewardRule::CalcOfflineReward(int32_t seconds) {
    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return eng::BigInteger(0);
    return CalcOfflineReward(seconds, mode->GetStageData(), Quilmar::Tables::Find<Quilmar::FacilityInfo>(),
                             Quilmar::Tables::Find<Quilmar::FishInfo>(),
                             root->InGameSystem().offline_value_time);
}
