#pragma once
// What a player gets when a stage starts: its upgrade records and its seed money, credited once per
// stage. The named counter "StartStage_<stage>" records that the stage's start money was credited, so a
// reload of the same stage (a retried load, a restart) never pays it twice.
//
// A move to the next stage that is cut short (the app quit while the new stage loaded) leaves the save on
// the new stage without its upgrade records or seed money; RecoverInterruptedMove finishes such a move at
// the next start.
#include <cstdint>

class FacilitySystem;
class UpgradeSystem;
class UserDataSystem;

class StageStartGrant {
  public:
    // Whether the start money of `stageIdx` has been credited.
    static bool SeedMoneyCredited(const UserDataSystem& userData, int32_t stageIdx);
    // Records that the start money of `stageIdx` has been credited.
    static void MarkSeedMoneyCredited(UserDataSystem& userData, int32_t stageIdx);
    // Unless already credited: money and its HUD mirror to 0, then the stage's seedmoney_value credited
    // (HUD refresh on) and recorded. False when it was already credited or the stage has no StageInfo row.
    static bool CreditSeedMoney(UserDataSystem& userData, int32_t stageIdx);
    // At start-up: when the current stage has upgrade rows but no upgrade record belongs to it, the move
    // to it never finished: builds its facility records (when it has none) and upgrade records, credits
    // its seed money (once) and requests a save. True when it had to.
    static bool RecoverInterruptedMove(UserDataSystem& userData, FacilitySystem& facilities,
                                       UpgradeSystem& upgrades);
};
